#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/EngineInput.h"
#include "replay/RunLog.h"
#include "sim/Engine.h"

class Level;

// Plays a level headless through the game's own engine, fed the keys of a
// run as the game's callbacks feed them, and prints what the game would
// print, each line with the tick it came at.
class ReplayPlayer {
public:
    enum Outcome { PLAYING, WON, LOST, QUIT };

    // Takes the level over. The frame rate starts wherever Config holds it.
    ReplayPlayer(std::unique_ptr<Level> level, std::ostream& out);

    // Acts on one key as the game's keyboard callbacks do.
    void apply(const RunLog::Event& event);
    // Runs one tick; prints "YOU WIN!" or "YOU LOSE!" with the tick when it ends the game.
    Outcome step();
    // Plays a whole run from the current state: every key at its tick, up to
    // the game's end, the run's end line or, without one, its last key.
    // afterTick, when given, runs after every tick, as the game draws a frame.
    Outcome play(const RunLog& run, const std::function<void()>& afterTick = {});
    // One step of that: the keys due now, then a tick; `next` is the index of
    // the run's next key and moves on. False, with no tick run, once the
    // game or the run has ended.
    bool advance(const RunLog& run, std::size_t& next);

    Outcome getOutcome() const;
    // Ticks run so far, blocked ones included, as the game counts them.
    long long getTick() const;
    // " (20.6 s at 60 ticks a second)": play time, pauses left out.
    std::string timeText() const;

    Level& getLevel();
    Engine& getEngine();
    const EngineInput& getInput() const;

    static const char* outcomeText(Outcome outcome);
    // The arrow-key releases and presses that turn the held keys into the
    // wanted ones: releases first, so that no press is refused for its opposite.
    static std::vector<RunLog::Event> keysBetween(const EngineInput& held, const EngineInput& wanted, long long tick);

private:
    void say(const std::string& line, const std::string& note = "");

    Level* level = nullptr;
    // What the engine and the keys say, until it is printed with its tick.
    std::ostringstream said;
    Engine engine;
    EngineInput input;
    std::ostream& out;
    Outcome outcome = PLAYING;
    long long ticks = 0;
    double seconds = 0.0;
    double slowestRate = 0.0;
    double fastestRate = 0.0;
};
