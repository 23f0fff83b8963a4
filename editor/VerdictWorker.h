#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "editor/Verdict.h"

// Judges the level on a thread of its own, so that an edit never waits for
// the checker: the window hands over each new text and takes the verdict
// when it is ready. Only the newest text is judged; older ones still
// waiting are dropped.
class VerdictWorker {
public:
    VerdictWorker();
    // Waits for the verdict under way, if any, and stops the thread.
    ~VerdictWorker();
    VerdictWorker(const VerdictWorker&) = delete;
    VerdictWorker& operator=(const VerdictWorker&) = delete;

    void submit(const std::string& text, const std::string& path, std::uint64_t revision);
    // The newest verdict not taken yet; false when none has come since.
    bool take(Verdict& verdict);
    // Whether a text waits or is being judged.
    bool isBusy();

private:
    void run();

    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    bool waiting = false;
    bool judging = false;
    std::string text;
    std::string path;
    std::uint64_t revision = 0;
    bool ready = false;
    Verdict done;
    std::thread worker;
};
