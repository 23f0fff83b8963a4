#include "audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double TWO_PI = 6.283185307179586;

double waveAt(SoundRecipe::Wave wave, double phase)
{
    switch (wave) {
    case SoundRecipe::Wave::TRIANGLE:
        return 2.0 * std::fabs(2.0 * (phase - std::floor(phase + 0.5))) - 1.0;
    case SoundRecipe::Wave::SQUARE:
        // Rounded edges: a hard square buzzes on small speakers.
        return std::tanh(4.0 * std::sin(TWO_PI * phase)) / std::tanh(4.0);
    case SoundRecipe::Wave::SINE:
    default:
        return std::sin(TWO_PI * phase);
    }
}

// Rise, hold, fall within one pulse of `length` seconds, t seconds in.
double envelopeAt(const SoundRecipe& recipe, double t, double length)
{
    const double attack = std::min(recipe.attack, length / 2.0);
    const double release = std::min(recipe.release, length - attack);
    if (t < attack) {
        return t / attack;
    }
    if (t > length - release) {
        return std::max(0.0, (length - t) / release);
    }
    return 1.0;
}
}  // namespace

std::vector<int16_t> Synth::render(const SoundRecipe& recipe, int rate)
{
    const size_t count = static_cast<size_t>(std::lround(std::max(0.0, recipe.seconds) * rate));
    std::vector<int16_t> samples(count, 0);
    if (count < 3) {
        return samples;
    }
    const int pulses = std::max(1, recipe.pulses);
    // The last sample sits exactly at the end of the last pulse.
    const double step = recipe.seconds / static_cast<double>(count - 1);
    const double pulseLength = recipe.seconds / pulses;
    // The exponential glide as one factor a sample.
    const double glide = std::pow(recipe.endHz / recipe.startHz, step / recipe.seconds);
    double hz = recipe.startHz;
    uint32_t seed = 0x9e3779b9u;
    double phase = 0.0;
    double smoothed = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * step;
        seed = seed * 1664525u + 1013904223u;
        const double white = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
        const double mix = (1.0 - recipe.noise) * waveAt(recipe.wave, phase) + recipe.noise * white;
        smoothed = recipe.smoothing * smoothed + (1.0 - recipe.smoothing) * mix;
        const int pulse = std::min(pulses - 1, static_cast<int>(t / pulseLength));
        const double envelope = envelopeAt(recipe, t - pulse * pulseLength, pulseLength);
        const double value = std::clamp(recipe.gain * envelope * smoothed, -1.0, 1.0);
        samples[i] = static_cast<int16_t>(std::lround(value * 32767.0));
        phase += hz / rate;
        phase -= std::floor(phase);
        hz *= glide;
    }
    return samples;
}
