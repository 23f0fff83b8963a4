#pragma once

#include <functional>
#include <iosfwd>
#include <memory>

#include "replay/RunLog.h"
#include "replay/Autopilot.h"
#include "replay/ReplayPlayer.h"

class Level;

// A game of a level played headless by the autopilot: the keys it wants go
// through the game's own key handling as presses and releases, one tick at a
// time, and the closest any bot came to the player is kept.
class PilotedGame {
public:
    // Takes the level over; the game's lines go to out, each with its tick.
    PilotedGame(std::unique_ptr<Level> level, Autopilot::Settings settings, std::ostream& out);

    // Plays until the game ends or maxTicks have run; every key event, in
    // order, also goes to onKey when given (to record the run).
    ReplayPlayer::Outcome play(long long maxTicks, const std::function<void(const RunLog::Event&)>& onKey = {});
    // One tick of that: the keys the autopilot wants, then the step.
    void playTick(const std::function<void(const RunLog::Event&)>& onKey = {});

    // Least distance between the player and a bot after any tick, in units;
    // infinite in a level without bots.
    double getClosest() const;
    ReplayPlayer& getPlayer();

private:
    void noteClosest();

    ReplayPlayer player;
    Autopilot pilot;
    double closest;
};
