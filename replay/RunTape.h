#pragma once

#include <string>

#include "replay/RunLog.h"

struct KeyBinding;

// A run kept in memory as it is played, for a mode that decides afterwards
// whether to keep it: the keys the game acted on, each with the ticks run
// before it, in the recorded-run format. A run that starts at another frame
// rate or tuning than a replay does begins with the key presses that bring
// the replay there.
class RunTape {
public:
    // The run starts with the tuning Config holds now.
    RunTape(const std::string& levelName, const std::string& levelHash);

    // A tick is about to run.
    void tick() { ++ticks; }
    // A key's press or release; one without a run-file name is skipped.
    void key(const KeyBinding& binding, bool pressed);

    long long getTick() const { return ticks; }
    // The run so far, ended at the current tick.
    RunLog log() const;
    // The same as the text of a run file.
    std::string text() const;

private:
    RunLog run;
    long long ticks = 0;
};
