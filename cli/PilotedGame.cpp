/*
 * Lets the autopilot play a level through a ReplayPlayer and keeps the smallest distance seen
 * between the player and a bot. On each tick the pilot names the keys it wants held, the
 * difference from the keys now held becomes RunLog events, and the player applies those before it
 * steps. The pilot thus acts through key events alone, which a caller can collect as they are
 * applied.
 */
#include "cli/PilotedGame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "level/Level.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"

namespace {

// The arrow-key releases and presses that turn the held keys into the wanted
// ones: releases first, so that no press is refused for its opposite.
std::vector<RunLog::Event> keysBetween(const EngineInput& held, const EngineInput& wanted, long long tick)
{
    // The three arrays share one index, so their entries must stay in the same order.
    const KeyAction keys[] = {KeyAction::MOVE_FORWARD, KeyAction::MOVE_BACKWARD, KeyAction::TURN_LEFT,
                              KeyAction::TURN_RIGHT};
    const bool have[] = {held.playerMovingForward(), held.playerMovingBackward(), held.playerTurningLeft(),
                         held.playerTurningRight()};
    const bool want[] = {wanted.playerMovingForward(), wanted.playerMovingBackward(), wanted.playerTurningLeft(),
                         wanted.playerTurningRight()};
    std::vector<RunLog::Event> events;
    // Holding forward and left while wanting forward and right gives two events: the first pass
    // releases left, the second presses right, and forward, being unchanged, gives none.
    for (int pass = 0; pass < 2; ++pass) {
        bool pressing = pass == 1;
        for (int k = 0; k < 4; ++k) {
            if (have[k] != want[k] && want[k] == pressing) {
                RunLog::Event event;
                event.tick = tick;
                event.key = keys[k];
                event.pressed = pressing;
                events.push_back(event);
            }
        }
    }
    return events;
}

}  // namespace

// The pilot is built on the level that the player has taken over, so the player member must be
// initialized first; that follows the order of declaration in the class, not the order written
// here.
PilotedGame::PilotedGame(std::unique_ptr<Level> level, Autopilot::Settings settings, std::ostream& out)
    : player(std::move(level), out), pilot(player.getLevel(), settings),
      closest(std::numeric_limits<double>::infinity())
{
}

// The limit is compared with the player's own tick count, so it is a total and not a number of
// further ticks. The callback may be empty; otherwise it gets each event after it was applied and
// before the step.
ReplayPlayer::Outcome PilotedGame::play(long long maxTicks, const std::function<void(const RunLog::Event&)>& onKey)
{
    while (player.getOutcome() == ReplayPlayer::PLAYING && player.getTick() < maxTicks) {
        EngineInput wanted = pilot.decide(player.getEngine());
        // The list is worked out once, before the loop body runs, so applying an event does not
        // change the ones that follow.
        for (const RunLog::Event& event : keysBetween(player.getInput(), wanted, player.getTick())) {
            player.apply(event);
            if (onKey) {
                onKey(event);
            }
        }
        player.step();
        noteClosest();
    }
    return player.getOutcome();
}

// Measures between the two positions with no body size taken off, and runs after a step, so the
// distance before the first tick is not counted.
void PilotedGame::noteClosest()
{
    Level& level = player.getLevel();
    Orientation* me = level.getInitPCState()->getOrientation();
    for (int b = 0; b < level.getNumNPCs(); ++b) {
        Orientation* bot = level.getInitNPCState(b)->getOrientation();
        closest = std::min(closest, std::hypot(bot->getX() - me->getX(), bot->getY() - me->getY()));
    }
}

// Stays infinite until a tick has been played with at least one bot in the level.
double PilotedGame::getClosest() const
{
    return closest;
}

ReplayPlayer& PilotedGame::getPlayer()
{
    return player;
}
