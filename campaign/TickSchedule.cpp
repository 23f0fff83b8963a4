#include "campaign/TickSchedule.h"

#include <cassert>

void TickSchedule::start(Clock::time_point now, double rate)
{
    assert(rate > 0.0);
    origin = now;
    ticksPerSecond = rate;
    ticksRun = 0;
    isRunning = true;
}

void TickSchedule::stop()
{
    isRunning = false;
}

int TickSchedule::takeDue(Clock::time_point now)
{
    if (!isRunning) {
        return 0;
    }
    const std::chrono::duration<double> since = now - origin;
    const long long due = static_cast<long long>(since.count() * ticksPerSecond) - ticksRun;
    if (due <= 0) {
        return 0;
    }
    if (due > MAX_TICKS_PER_FRAME) {
        // Too far behind to catch up unseen: run a frame's worth and count
        // time afresh from here.
        start(now, ticksPerSecond);
        return MAX_TICKS_PER_FRAME;
    }
    ticksRun += due;
    return static_cast<int>(due);
}

TickSchedule::Clock::time_point TickSchedule::nextDue() const
{
    return dueAt(ticksRun + 1);
}

TickSchedule::Clock::time_point TickSchedule::dueAt(long long tick) const
{
    // Rounded up, so a wake at the due time finds the tick due.
    const std::chrono::duration<double> offset(static_cast<double>(tick) / ticksPerSecond);
    return origin + std::chrono::ceil<Clock::duration>(offset);
}
