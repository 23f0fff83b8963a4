#pragma once

#include <chrono>

// When the world's ticks fall due in a mode that keeps the world's time:
// tick n of a run is due at its start plus n periods. The ticks that fell
// due since the last call are run together, up to a cap; a longer backlog is
// dropped and the run starts afresh, so a stall does not turn into a burst.
class TickSchedule {
public:
    using Clock = std::chrono::steady_clock;

    // At most this many ticks run before a frame is drawn.
    static constexpr int MAX_TICKS_PER_FRAME = 5;

    // A new run: the first tick is due one period after now.
    void start(Clock::time_point now, double ticksPerSecond);
    // No tick is due until the next start.
    void stop();
    bool running() const { return isRunning; }
    // The rate the run keeps.
    double rate() const { return ticksPerSecond; }

    // How many ticks to run now, from none to MAX_TICKS_PER_FRAME; counts
    // them as run.
    int takeDue(Clock::time_point now);
    // When the next tick falls due; only while running.
    Clock::time_point nextDue() const;

private:
    Clock::time_point dueAt(long long tick) const;

    Clock::time_point origin{};
    double ticksPerSecond = 60.0;
    long long ticksRun = 0;
    bool isRunning = false;
};
