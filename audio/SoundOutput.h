#pragma once

#include <array>
#include <vector>

#include "audio/Cue.h"

// One bot's loop this tick: which, or none, and where, relative to the
// listener (x right, y up, z behind).
struct BotVoice {
    bool audible = false;
    Cue loop = Cue::BOT_STEPS;
    std::array<double, 3> position = {0.0, 0.0, 0.0};
};

// What to play this tick: sounds to start, and every bot's loop in order.
struct SoundOutput {
    std::vector<Cue> cues;
    std::vector<BotVoice> voices;
};
