#pragma once

#include "audio/Cue.h"
#include "audio/SoundRecipe.h"
#include "audio/Synth.h"

#include <cstdint>
#include <vector>

// The game's sounds as numbers. Short and quiet on purpose: they repeat for
// a whole game, so none should tire the ear.
class SoundBank {
public:
    SoundBank() = delete;

    static constexpr double WIN_PEAK = 0.46;          // a level's tune's loudest sample, 0 to 1
    static constexpr double CAMPAIGN_PEAK = 0.62;     // the campaign's: more notes, spread wider
    static constexpr double LOSS_PEAK = 0.31;         // the phrase after the catch's groan: under a win
    static constexpr double LOSS_PHRASE_AT = 0.5;     // seconds into the catch the phrase starts
    static constexpr double LOSS_HELD_SECONDS = 2.8;  // its last chord, held under the card
    static constexpr double LOSS_RING_SECONDS = 3.0;  // and fading slowly while it sounds

    // The numbers of a cue made by the plain synth; the steps and the tunes
    // have their own makers, and their rows only give their lengths.
    static SoundRecipe recipe(Cue cue);
    // The cue's mono samples, whichever makes them.
    static std::vector<int16_t> render(Cue cue, int rate = Synth::SAMPLE_RATE);
    // True for the sounds that play on until stopped.
    static bool loops(Cue cue);
};
