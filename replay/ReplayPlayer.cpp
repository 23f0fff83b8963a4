/*
 * Drives the game's engine without a window, either from a whole recorded run or one key and one
 * tick at a time. Keys change the held input through KeyActions, and each step passes that input
 * to the engine. The outcome starts as PLAYING, and once it changes, further keys and ticks are
 * ignored. The tick counter is shared by all of it: it decides which keys are due and is printed
 * with each message.
 */
#include "replay/ReplayPlayer.h"

#include <cstdio>
#include <sstream>

#include "app/Config.h"
#include "app/KeyActions.h"
#include "app/KeyMap.h"
#include "level/Level.h"

ReplayPlayer::ReplayPlayer(std::unique_ptr<Level> loaded, std::ostream& out)
    : level(loaded.get()),
      engine(loaded.release(), said),
      out(out)
{
}

void ReplayPlayer::apply(const RunLog::Event& event)
{
    if (outcome != PLAYING) {
        return;
    }
    const KeyBinding& key = KeyMap::forAction(event.key);
    KeyActions::perform(key, event.pressed, engine, input, said);
    if (key.action == KeyAction::QUIT) {
        outcome = QUIT;
    }
    std::istringstream lines(said.str());
    // The buffer is emptied for the next key, so that no line is printed twice.
    said.str("");
    std::string line;
    while (std::getline(lines, line)) {
        say(line);
    }
}

ReplayPlayer::Outcome ReplayPlayer::step()
{
    if (outcome != PLAYING) {
        return outcome;
    }
    // Counted before the engine runs, so the first tick is 1 and an ending is printed with the
    // tick that caused it.
    ++ticks;
    if (!engine.isBlocked()) {
        double rate = Config::FRAME_RATE;
        seconds += 1.0 / rate;
        // Zero stands for no rate seen yet, so the first rate is taken as it is.
        slowestRate = slowestRate == 0.0 || rate < slowestRate ? rate : slowestRate;
        fastestRate = rate > fastestRate ? rate : fastestRate;
    }
    TickResult result = engine.tick(input);
    if (result == TickResult::WON) {
        outcome = WON;
        say(outcomeText(outcome), timeText());
    } else if (result == TickResult::LOST) {
        outcome = LOST;
        say(outcomeText(outcome), timeText());
    }
    return outcome;
}

ReplayPlayer::Outcome ReplayPlayer::play(const RunLog& run, const std::function<void()>& afterTick)
{
    std::size_t next = 0;
    while (advance(run, next)) {
        if (afterTick) {
            afterTick();
        }
    }
    return outcome;
}

bool ReplayPlayer::advance(const RunLog& run, std::size_t& next)
{
    long long last = run.events.empty() ? 0 : run.events.back().tick;
    // With neither an end line nor keys, this is 0 and the run is over before any tick.
    long long stop = run.endTick >= 0 ? run.endTick : last;
    // A key marked 5 is applied once 5 ticks have run, just before the sixth.
    while (next < run.events.size() && run.events[next].tick <= ticks && outcome == PLAYING) {
        apply(run.events[next++]);
    }
    if (outcome != PLAYING || (ticks >= stop && next == run.events.size())) {
        return false;
    }
    step();
    return true;
}

ReplayPlayer::Outcome ReplayPlayer::getOutcome() const
{
    return outcome;
}
long long ReplayPlayer::getTick() const
{
    return ticks;
}

std::string ReplayPlayer::timeText() const
{
    char text[120];
    if (slowestRate == fastestRate) {
        // Both rates are still zero if no unblocked tick has run, so the configured one is shown.
        double rate = fastestRate == 0.0 ? Config::FRAME_RATE : fastestRate;
        std::snprintf(text, sizeof text, " (%.1f s at %g ticks a second)", seconds, rate);
    } else {
        std::snprintf(text, sizeof text, " (%.1f s at %g to %g ticks a second)", seconds, slowestRate, fastestRate);
    }
    return text;
}

Level& ReplayPlayer::getLevel()
{
    return *level;
}
Engine& ReplayPlayer::getEngine()
{
    return engine;
}
const EngineInput& ReplayPlayer::getInput() const
{
    return input;
}

const char* ReplayPlayer::outcomeText(Outcome outcome)
{
    switch (outcome) {
    case WON:
        return "YOU WIN!";
    case LOST:
        return "YOU LOSE!";
    case QUIT:
        return "Thanks for playing.";
    default:
        return "still playing";
    }
}

void ReplayPlayer::say(const std::string& line, const std::string& note)
{
    out << line << " at tick " << ticks << note << std::endl;
}

std::vector<RunLog::Event> ReplayPlayer::keysBetween(const EngineInput& held, const EngineInput& wanted, long long tick)
{
    const KeyAction keys[] = {KeyAction::MOVE_FORWARD, KeyAction::MOVE_BACKWARD, KeyAction::TURN_LEFT,
                              KeyAction::TURN_RIGHT};
    const bool have[] = {held.playerMovingForward(), held.playerMovingBackward(), held.playerTurningLeft(),
                         held.playerTurningRight()};
    const bool want[] = {wanted.playerMovingForward(), wanted.playerMovingBackward(), wanted.playerTurningLeft(),
                         wanted.playerTurningRight()};
    std::vector<RunLog::Event> events;
    // Going from forward to backward gives the release of forward in the first pass and the press
    // of backward in the second.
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
