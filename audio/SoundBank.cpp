#include "audio/SoundBank.h"

#include <cassert>

namespace {
using Wave = SoundRecipe::Wave;

// One row a cue, in the order of Cue: seconds, start and end pitch (Hz),
// wave, noise, smoothing, attack and release (s), pulses, gain; then, where
// given, decay (s), click and floor.
const SoundRecipe SOUNDS[] = {
    {0.07, 988.0, 1046.0, Wave::SQUARE, 0.0, 0.0, 0.005, 0.045, 1, 0.22},    // dot, high
    {0.07, 740.0, 784.0, Wave::SQUARE, 0.0, 0.0, 0.005, 0.045, 1, 0.22},     // dot, low
    {0.35, 330.0, 1320.0, Wave::TRIANGLE, 0.0, 0.0, 0.005, 0.12, 1, 0.3},    // speed: a quick rise
    {0.5, 2093.0, 1568.0, Wave::SINE, 0.0, 0.0, 0.002, 0.1, 4, 0.25},        // freeze: glassy chimes
    {0.5, 196.0, 147.0, Wave::SQUARE, 0.0, 0.0, 0.01, 0.06, 5, 0.25},        // fear: a low wobble
    {0.03, 1760.0, 1760.0, Wave::SINE, 0.0, 0.0, 0.002, 0.025, 1, 0.19},     // the last second's tick
    {0.3, 880.0, 220.0, Wave::TRIANGLE, 0.0, 0.0, 0.005, 0.15, 1, 0.25},     // the effect running down
    {0.05, 1200.0, 2400.0, Wave::SINE, 0.0, 0.0, 0.002, 0.03, 1, 0.2},       // invincible: up
    {0.05, 2400.0, 1200.0, Wave::SINE, 0.0, 0.0, 0.002, 0.03, 1, 0.2},       // and down
    {0.025, 1500.0, 1500.0, Wave::TRIANGLE, 0.3, 0.0, 0.001, 0.02, 1, 0.2},  // a woody tap: faster
    {0.025, 900.0, 900.0, Wave::TRIANGLE, 0.3, 0.0, 0.001, 0.02, 1, 0.2},    // slower
    // bot: two footfalls, a thud with a scuff at its start, one foot a
    // little lower than the other
    {0.6, 185.0, 150.0, Wave::TRIANGLE, 0.05, 0.5, 0.002, 0.08, 2, 0.5, 0.06, 0.5},
    {0.4, 520.0, 440.0, Wave::TRIANGLE, 0.3, 0.5, 0.005, 0.07, 4, 0.3},  // frightened: light scurrying
    // sea: surf-coloured noise never under its floor, three uneven swells
    {9.0, 100.0, 100.0, Wave::SINE, 1.0, 0.92, 0.0, 0.0, 3, 0.8, 0.0, 0.0, 0.3},
    {0.48, 523.0, 1568.0, Wave::TRIANGLE, 0.0, 0.0, 0.004, 0.06, 3, 0.3},  // won: three notes climbing
    {0.45, 392.0, 110.0, Wave::SQUARE, 0.0, 0.4, 0.01, 0.1, 2, 0.28},      // caught: a falling two-step groan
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
    return cue == Cue::BOT_STEPS || cue == Cue::BOT_SCARED || cue == Cue::SEA;
}
