/*
 * Lets the autopilot play a level tick by tick. Each tick the pilot looks at the engine and names
 * the keys it wants held, the difference from the held ones becomes key events, and only then does
 * the engine step and the distance to the bots get measured. The pilot is built on the level
 * inside the player, so the player member must stay declared before it.
 */
#include "replay/PilotedGame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "level/Level.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"

PilotedGame::PilotedGame(std::unique_ptr<Level> level, Autopilot::Settings settings, std::ostream& out)
    : player(std::move(level), out),
      pilot(player.getLevel(), settings),
      closest(std::numeric_limits<double>::infinity())
{
}

ReplayPlayer::Outcome PilotedGame::play(long long maxTicks, const std::function<void(const RunLog::Event&)>& onKey)
{
    while (player.getOutcome() == ReplayPlayer::PLAYING && player.getTick() < maxTicks) {
        playTick(onKey);
    }
    return player.getOutcome();
}

void PilotedGame::playTick(const std::function<void(const RunLog::Event&)>& onKey)
{
    EngineInput wanted = pilot.decide(player.getEngine());
    // The whole list is made before the first event is applied, so the input changing inside the
    // loop does not disturb it.
    for (const RunLog::Event& event : ReplayPlayer::keysBetween(player.getInput(), wanted, player.getTick())) {
        player.apply(event);
        if (onKey) {
            onKey(event);
        }
    }
    player.step();
    noteClosest();
}

void PilotedGame::noteClosest()
{
    Level& level = player.getLevel();
    Orientation* me = level.getInitPCState()->getOrientation();
    for (int b = 0; b < level.getNumNPCs(); ++b) {
        Orientation* bot = level.getInitNPCState(b)->getOrientation();
        closest = std::min(closest, std::hypot(bot->getX() - me->getX(), bot->getY() - me->getY()));
    }
}

double PilotedGame::getClosest() const
{
    return closest;
}

ReplayPlayer& PilotedGame::getPlayer()
{
    return player;
}
