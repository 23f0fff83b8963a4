/*
 * Plays a stored run on two engines built from the same level file. The constructor drives a
 * rehearsal to its end to fill dotTicks; step then moves the visible replay one tick at a time.
 * Both go through advance, each with its own cursor and tuning.
 */
#include "replay/GhostRun.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "level/Level.h"
#include "level/LevelParser.h"

GhostRun::GhostRun(const std::string& levelPath, RunLog kept)
    : run(std::move(kept)),
      replay(LevelParser::parseFile(levelPath), said)
{
    std::ostringstream quiet;
    ReplayPlayer rehearsal(LevelParser::parseFile(levelPath), quiet);
    std::size_t at = 0;
    Tuning rehearsalTuning = Tuning::startUp();
    const int total = rehearsal.getEngine().getDotsLeft();
    dotTicks.push_back(0);
    while (advance(rehearsal, at, rehearsalTuning)) {
        // Dots eaten in one tick each get an entry: going from 3 to 5 at tick 90 pushes 90 twice.
        while (static_cast<int>(dotTicks.size()) <= total - rehearsal.getEngine().getDotsLeft()) {
            dotTicks.push_back(rehearsal.getTick());
        }
    }
}

// A step of the replay with the run's own tuning; the live game's comes back after.
bool GhostRun::advance(ReplayPlayer& player, std::size_t& at, Tuning& own)
{
    const Tuning live = Tuning::current();
    own.apply();
    const bool stepped = player.advance(run, at);
    // Tuning changes made during the step carry over to this replay's next one.
    own = Tuning::current();
    live.apply();
    return stepped;
}

void GhostRun::step()
{
    if (!done) {
        done = !advance(replay, next, tuning);
        // Drops the replay's output so it does not pile up.
        said.str("");
    }
}

const DinoState& GhostRun::player() const
{
    return *const_cast<ReplayPlayer&>(replay).getLevel().getInitPCState();
}

long long GhostRun::tickOfDots(int eaten) const
{
    return eaten >= 0 && static_cast<std::size_t>(eaten) < dotTicks.size() ? dotTicks[static_cast<std::size_t>(eaten)]
                                                                           : -1;
}

std::string GhostRun::gapText(long long liveTick, long long ghostTick)
{
    const double seconds = static_cast<double>(liveTick - ghostTick) / START_RATE;
    char text[64];
    // Two ticks apart is 0.03 s, which would print as 0.0.
    if (std::fabs(seconds) < 0.05) {
        std::snprintf(text, sizeof text, "Ghost: level with it");
    } else {
        std::snprintf(text, sizeof text, "Ghost: %.1f s %s", std::fabs(seconds), seconds < 0 ? "ahead" : "behind");
    }
    return text;
}
