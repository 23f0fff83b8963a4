#include "audio/SoundBank.h"

#include <algorithm>
#include <cassert>

#include "audio/Footfalls.h"
#include "audio/Synth.h"
#include "audio/Tune.h"

namespace {
using Wave = SoundRecipe::Wave;

// One row a cue, in the order of Cue: seconds, start and end pitch (Hz),
// wave, noise, smoothing, attack and release (s), pulses, gain; then, where
// given, decay (s), click and floor.
const SoundRecipe SOUNDS[] = {
    {0.07, 988.0, 1046.0, Wave::SQUARE, 0.0, 0.0, 0.005, 0.045, 1, 0.21},               // dot, high
    {0.07, 740.0, 784.0, Wave::SQUARE, 0.0, 0.0, 0.005, 0.045, 1, 0.21},                // dot, low
    {0.35, 330.0, 1320.0, Wave::TRIANGLE, 0.0, 0.0, 0.005, 0.12, 1, 0.2},               // speed: a quick rise
    {0.5, 2093.0, 1568.0, Wave::SINE, 0.0, 0.0, 0.003, 0.1, 4, 0.25},                   // freeze: glassy chimes
    {0.5, 196.0, 147.0, Wave::SQUARE, 0.0, 0.0, 0.01, 0.06, 5, 0.2},                    // fear: a low wobble
    {0.03, 1760.0, 1760.0, Wave::SINE, 0.0, 0.0, 0.003, 0.025, 1, 0.19},                // the last second's tick
    {0.3, 880.0, 220.0, Wave::TRIANGLE, 0.0, 0.0, 0.005, 0.15, 1, 0.25},                // the effect running down
    {0.05, 1200.0, 2400.0, Wave::SINE, 0.0, 0.0, 0.003, 0.03, 1, 0.2},                  // invincible: up
    {0.05, 2400.0, 1200.0, Wave::SINE, 0.0, 0.0, 0.003, 0.03, 1, 0.2},                  // and down
    {0.025, 1500.0, 1500.0, Wave::TRIANGLE, 0.3, 0.0, 0.004, 0.02, 1, 0.2},             // a woody tap: faster
    {0.025, 900.0, 900.0, Wave::TRIANGLE, 0.3, 0.0, 0.004, 0.02, 1, 0.2},               // slower
    {Footfalls::STEPS * Footfalls::STEP_SECONDS, 0.0, 0.0, Wave::SINE, 1.0},            // bot: Footfalls renders it
    {0.4, 520.0, 440.0, Wave::TRIANGLE, 0.3, 0.5, 0.005, 0.07, 4, 0.3},                 // frightened: light scurrying
    {Footfalls::NEAR_STEPS * Footfalls::NEAR_STEP_SECONDS, 0.0, 0.0, Wave::SINE, 1.0},  // near: Footfalls too
    // sea: surf-coloured noise never under its floor, in three layers whose
    // lengths share no short multiple, so the whole never repeats in a game
    {7.3, 100.0, 100.0, Wave::SINE, 1.0, 0.92, 0.0, 0.0, 3, 0.8, 0.0, 0.0, 0.3, 1},
    {10.1, 100.0, 100.0, Wave::SINE, 1.0, 0.85, 0.0, 0.0, 2, 0.6, 0.0, 0.0, 0.25, 2},
    {13.7, 100.0, 100.0, Wave::SINE, 1.0, 0.96, 0.0, 0.0, 4, 1.0, 0.0, 0.0, 0.35, 3},
    {1.9, 523.0, 1046.0, Wave::SINE, 0.0, 0.0, 0.006, 0.12, 1, 0.5},   // won: Tune renders it
    {0.45, 392.0, 110.0, Wave::SQUARE, 0.0, 0.4, 0.01, 0.1, 2, 0.13},  // caught: a falling two-step groan, then
                                                                       // Tune's phrase after it
    {3.6, 392.0, 1046.0, Wave::SINE, 0.0, 0.0, 0.006, 0.12, 1, 0.5},   // campaign won: Tune renders it
};
static_assert(sizeof SOUNDS / sizeof SOUNDS[0] == static_cast<int>(Cue::COUNT), "one sound a cue");
}  // namespace

SoundRecipe SoundBank::recipe(Cue cue)
{
    assert(cue != Cue::COUNT && "not a sound");
    return SOUNDS[static_cast<int>(cue)];
}

bool SoundBank::loops(Cue cue)
{
    return cue == Cue::BOT_STEPS || cue == Cue::BOT_SCARED || cue == Cue::BOT_NEAR || cue == Cue::SEA ||
           cue == Cue::SEA_SWELL || cue == Cue::SEA_DEEP;
}

std::vector<int16_t> SoundBank::render(Cue cue, int rate)
{
    // Notes of C major; each tune climbs and comes to rest on its home note.
    constexpr double C5 = 523.25;
    constexpr double E5 = 659.26;
    constexpr double G5 = 783.99;
    constexpr double A5 = 880.0;
    constexpr double B5 = 987.77;
    constexpr double C6 = 1046.5;
    constexpr double G4 = 392.0;
    constexpr double E4 = 329.63;
    constexpr double E_FLAT4 = 311.13;
    constexpr double D4 = 293.66;
    constexpr double C4 = 261.63;
    constexpr double G3 = 196.0;
    switch (cue) {
    case Cue::BOT_STEPS:
        return Footfalls::render(rate);
    case Cue::BOT_NEAR:
        return Footfalls::renderNear(rate);
    case Cue::WIN:
        return Tune({{0.0, C5, 0.2, 0.8},
                     {0.14, E5, 0.2, 0.8},
                     {0.28, G5, 0.2, 0.85},
                     {0.42, B5, 0.16, 0.7},
                     {0.56, C6, 1.3, 1.0},
                     {0.56, G5, 1.3, 0.45}},
                    WIN_PEAK)
            .render(rate);
    case Cue::CAUGHT: {
        // The groan, then a phrase that falls in C minor to a low C held
        // while the card is read, quieter than a win.
        std::vector<int16_t> samples = Tune({{LOSS_PHRASE_AT, G4, 0.3, 0.8},
                                             {LOSS_PHRASE_AT + 0.28, E_FLAT4, 0.3, 0.75},
                                             {LOSS_PHRASE_AT + 0.56, D4, 0.3, 0.7},
                                             {LOSS_PHRASE_AT + 0.84, C4, LOSS_HELD_SECONDS, 0.9, LOSS_RING_SECONDS},
                                             {LOSS_PHRASE_AT + 0.84, G3, LOSS_HELD_SECONDS, 0.4, LOSS_RING_SECONDS}},
                                            LOSS_PEAK)
                                           .render(rate);
        const std::vector<int16_t> groan = Synth::render(recipe(cue), rate);
        for (std::size_t i = 0; i < groan.size() && i < samples.size(); ++i) {
            samples[i] = static_cast<int16_t>(std::clamp(samples[i] + groan[i], -32767, 32767));
        }
        return samples;
    }
    case Cue::CAMPAIGN_WON:
        return Tune({{0.0, G4, 0.25, 0.7},
                     {0.2, C5, 0.25, 0.75},
                     {0.4, E5, 0.25, 0.8},
                     {0.6, G5, 0.45, 0.9},
                     {1.0, E5, 0.22, 0.7},
                     {1.2, G5, 0.22, 0.8},
                     {1.4, A5, 0.22, 0.8},
                     {1.6, B5, 0.22, 0.8},
                     {1.8, C6, 1.8, 1.0},
                     {1.8, G5, 1.8, 0.5},
                     {1.8, E5, 1.8, 0.4},
                     {1.8, E4, 1.8, 0.35}},
                    CAMPAIGN_PEAK)
            .render(rate);
    default:
        return Synth::render(recipe(cue), rate);
    }
}
