#pragma once

#include <array>
#include <vector>

#include "audio/Cue.h"

// One bot's loop this tick: which, or none, where, relative to the listener
// (x right, y up, z behind), how loud and how fast. The level already holds
// the distance and the share of all the bots heard.
struct BotVoice {
    bool audible = false;
    Cue loop = Cue::BOT_STEPS;
    std::array<double, 3> position = {0.0, 0.0, 0.0};
    double gain = 0.0;                                     // 0 (standing, blocked) to 1
    double pitch = 1.0;                                    // playback rate: steps quicken with pace
    double nearGain = 0.0;                                 // the warning over the steps, 0 (far from the player) to 1
    std::array<double, 3> nearPosition = {0.0, 0.0, 0.0};  // where the warning is heard from, as position
};

// What to play this tick: sounds to start, and every bot's loop in order.
struct SoundOutput {
    std::vector<Cue> cues;
    std::vector<BotVoice> voices;
    double blipGain = 1.0;  // how loud this tick's dot blip plays, 0 to 1
};
