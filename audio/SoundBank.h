#pragma once

#include "audio/Cue.h"
#include "audio/SoundRecipe.h"

// The game's sounds as numbers. Short and quiet on purpose: they repeat for
// a whole game, so none should tire the ear.
class SoundBank {
public:
    SoundBank() = delete;

    static SoundRecipe recipe(Cue cue);
    // True for the sounds that play on until stopped.
    static bool loops(Cue cue);
};
