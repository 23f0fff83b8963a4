#include "audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double TWO_PI = 6.283185307179586;
constexpr double CLICK_SECONDS = 0.003;  // how fast a pulse's noise burst dies away
constexpr double CLICK_SMOOTHING = 0.6;  // a burst a little duller than white noise
constexpr double SEAM_SECONDS = 0.25;    // overlap that hides where a floored loop joins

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

// Rise, hold (or decay), fall within one pulse of `length` seconds, t seconds in.
double envelopeAt(const SoundRecipe& recipe, double t, double length)
{
    const double attack = std::min(recipe.attack, length / 2.0);
    const double release = std::min(recipe.release, length - attack);
    if (t < attack) {
        return t / attack;
    }
    const double decayed = recipe.decay > 0.0 ? std::exp(-(t - attack) / recipe.decay) : 1.0;
    if (t > length - release) {
        return decayed * std::max(0.0, (length - t) / release);
    }
    return decayed;
}

// Slow swells above the floor, `swells` main ones a loop of `seconds`. The
// partials repeat whole within the loop, so its end meets its start; their
// odd spacing keeps any two swells from sounding alike.
double swellAt(const SoundRecipe& recipe, double t)
{
    const double base = TWO_PI * std::max(1, recipe.pulses) * t / recipe.seconds;
    const double k = TWO_PI / recipe.seconds * t;
    const double wave = 0.55 * std::sin(base + 0.3) + 0.3 * std::sin(base + 2.0 * k + 1.7) +
                        0.15 * std::sin(2.0 * base + 3.0 * k + 4.1);
    const double rise = std::clamp(0.5 + 0.5 * wave, 0.0, 1.0);
    return recipe.floor + (1.0 - recipe.floor) * rise * rise;
}

// The tone and noise, unshaped, sample by sample.
class Source {
public:
    Source(const SoundRecipe& recipe, int rate, double step)
        : recipe(recipe),
          rate(rate),
          hz(recipe.startHz),
          glide(std::pow(recipe.endHz / recipe.startHz, step / recipe.seconds)),
          seed(0x9e3779b9u + 0x85ebca6bu * recipe.variant)
    {
    }

    // The next sample of the mix and of the click's noise.
    void next(double& mix, double& burst)
    {
        seed = seed * 1664525u + 1013904223u;
        const double white = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
        // All noise (the sea) needs no tone: it is the bulk of the rendering.
        const double tone = recipe.noise < 1.0 ? waveAt(recipe.wave, phase) : 0.0;
        const double raw = (1.0 - recipe.noise) * tone + recipe.noise * white;
        smoothed = recipe.smoothing * smoothed + (1.0 - recipe.smoothing) * raw;
        dull = CLICK_SMOOTHING * dull + (1.0 - CLICK_SMOOTHING) * white;
        mix = smoothed;
        burst = dull;
        phase += hz / rate;
        phase -= std::floor(phase);
        hz *= glide;
    }

private:
    const SoundRecipe& recipe;
    int rate;
    double hz;
    double glide;  // the exponential glide as one factor a sample
    uint32_t seed = 0;
    double phase = 0.0;
    double smoothed = 0.0;
    double dull = 0.0;
};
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
    const bool floored = recipe.floor > 0.0;
    // A floored loop renders on past its end and fades that tail into its
    // head, so the noise runs on across the join.
    const size_t seam = floored ? std::min(count / 2, static_cast<size_t>(SEAM_SECONDS * rate)) : 0;
    Source source(recipe, rate, step);
    std::vector<double> mix(count + seam, 0.0);
    std::vector<double> burst(count + seam, 0.0);
    for (size_t i = 0; i < mix.size(); ++i) {
        source.next(mix[i], burst[i]);
    }
    for (size_t i = 0; i < seam; ++i) {
        const double w = static_cast<double>(i) / seam;
        mix[i] = std::sqrt(w) * mix[i] + std::sqrt(1.0 - w) * mix[count + i];
    }
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * (floored ? recipe.seconds / count : step);
        double value = 0.0;
        if (floored) {
            value = swellAt(recipe, t) * mix[i];
        } else {
            const int pulse = std::min(pulses - 1, static_cast<int>(t / pulseLength));
            const double inPulse = t - pulse * pulseLength;
            const double envelope = envelopeAt(recipe, inPulse, pulseLength);
            const double rise = std::min(1.0, inPulse / std::max(recipe.attack, 1e-6));
            const double click = recipe.click * rise * std::exp(-inPulse / CLICK_SECONDS) * burst[i];
            value = envelope * mix[i] + click;
        }
        value = std::clamp(recipe.gain * value, -1.0, 1.0);
        samples[i] = static_cast<int16_t>(std::lround(value * 32767.0));
    }
    return samples;
}
