#pragma once

#include <chrono>
#include <deque>

// Counts the ticks the game actually runs in the last second of wall-clock
// time, which falls below the frame-rate setting when drawing is slow.
class TickMeter {
public:
    using Clock = std::chrono::steady_clock;

    // A tick ran at `when`; times come in order.
    void tick(Clock::time_point when);
    // Ticks that ran in the second ending at `now`.
    int perSecond(Clock::time_point now) const;

private:
    std::deque<Clock::time_point> times;
};
