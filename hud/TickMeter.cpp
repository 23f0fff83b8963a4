/*
 * Keeps recent tick times in order, dropping old ones only when a new tick arrives.
 */
#include "hud/TickMeter.h"

#include <algorithm>

namespace {
constexpr std::chrono::seconds window{1};
}

void TickMeter::tick(Clock::time_point when)
{
    // Older ticks can no longer fall inside any later window.
    while (!times.empty() && times.front() <= when - window) {
        times.pop_front();
    }
    times.push_back(when);
}

int TickMeter::perSecond(Clock::time_point now) const
{
    // Stale times may remain, so both ends are checked: at 5.0 s, 4.0 is out, 4.1 in.
    auto inWindow = [now](Clock::time_point t) { return t > now - window && t <= now; };
    return static_cast<int>(std::count_if(times.begin(), times.end(), inWindow));
}
