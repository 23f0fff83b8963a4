#pragma once

#include <cstdint>
#include <vector>

#include "audio/SoundRecipe.h"

// Renders a sound from its numbers into mono 16-bit samples.
class Synth {
public:
    Synth() = delete;

    static constexpr int SAMPLE_RATE = 44100;  // samples per second of every buffer

    // round(seconds * rate) samples; the first and the last are zero, so a
    // sound starts and stops without a click and a loop joins cleanly. A
    // sound with a floor instead runs on from its last sample into its first.
    // The noise is the same on every call.
    static std::vector<int16_t> render(const SoundRecipe& recipe, int rate = SAMPLE_RATE);
};
