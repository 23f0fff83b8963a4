/*
 * Collects a run's events in memory and joins them to the end tick only when log() or text() is
 * asked for, leaving the tape free to go on. The constructor compares the current tuning with the
 * start-up one and, where they differ, opens the run with key presses at tick 0.
 */
#include "replay/RunTape.h"

#include <cmath>

#include "app/KeyMap.h"
#include "app/Tuning.h"

RunTape::RunTape(const std::string& levelName, const std::string& levelHash)
{
    run.levelName = levelName;
    run.levelHash = levelHash;
    if (Tuning::current() == Tuning::startUp()) {
        return;
    }
    // Each press of "faster" takes the rate five ticks a second down, and a
    // change of rate, even there and back, rescales the figures.
    const double startRate = Tuning::current().values[0];
    const double startUpRate = Tuning::startUp().values[0];
    // A rate 10 below the start-up one gives 10 / 5 = 2 presses; lround absorbs a floating-point
    // error that a plain cast would truncate.
    const int presses = static_cast<int>(std::lround((startUpRate - startRate) / 5.0));
    for (int press = 0; press < presses; ++press) {
        run.events.push_back(RunLog::Event{0, KeyAction::FASTER, true});
    }
    // With an unchanged rate the loop adds nothing although some other figure differs; this pair
    // still makes the rescaling happen.
    if (run.events.empty()) {
        run.events.push_back(RunLog::Event{0, KeyAction::FASTER, true});
        run.events.push_back(RunLog::Event{0, KeyAction::SLOWER, true});
    }
}

void RunTape::key(const KeyBinding& binding, bool pressed)
{
    if (binding.runName == nullptr || (!pressed && !binding.held)) {
        return;
    }
    run.events.push_back(RunLog::Event{ticks, binding.action, pressed});
}

RunLog RunTape::log() const
{
    RunLog ended = run;
    ended.endTick = ticks;
    return ended;
}

std::string RunTape::text() const
{
    std::string text = RunLog::headerText(run.levelName, run.levelHash);
    for (const RunLog::Event& event : run.events) {
        text += RunLog::eventText(event);
    }
    return text + RunLog::endText(ticks);
}
