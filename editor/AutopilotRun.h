#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "editor/PendingOutcome.h"

// The autopilot playing a copy of the level on a thread of its own, so that
// the editor stays usable; the editor polls its progress and its end.
class AutopilotRun {
public:
    // Ticks after which the autopilot gives up: an hour at 60 a second.
    static constexpr long long MAX_TICKS = 216000;

    AutopilotRun() = default;
    // Stops a run still going and waits for its thread.
    ~AutopilotRun();
    AutopilotRun(const AutopilotRun&) = delete;
    AutopilotRun& operator=(const AutopilotRun&) = delete;

    // Starts playing the level text (stopping any run before); revision is
    // the document's, handed back with the outcome.
    void start(const std::string& text, const std::string& path, std::uint64_t revision);
    void stop();

    bool isRunning() const { return running.load(); }
    long long getTick() const { return tick.load(); }
    std::uint64_t getRevision() const { return runRevision; }
    // The outcome once the run has ended ("won at tick 1234"), once; false
    // while it runs or when it was taken already.
    bool takeOutcome(std::string& outcome);

private:
    void play(const std::string& text, const std::string& path);

    std::thread worker;
    std::atomic<bool> running{false};
    std::atomic<bool> cancelled{false};
    std::atomic<long long> tick{0};
    std::uint64_t runRevision = 0;
    PendingOutcome outcome;
};
