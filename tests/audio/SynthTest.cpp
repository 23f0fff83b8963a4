#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "audio/SoundBank.h"
#include "audio/Synth.h"

namespace {
// Upward zero crossings per second over [from, to) of the samples.
double pitchOver(const std::vector<int16_t>& s, std::size_t from, std::size_t to)
{
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        crossings += (s[i - 1] < 0 && s[i] >= 0) ? 1 : 0;
    }
    return crossings * static_cast<double>(Synth::SAMPLE_RATE) / static_cast<double>(to - from);
}

int peak(const std::vector<int16_t>& s, std::size_t from, std::size_t to)
{
    int most = 0;
    for (std::size_t i = from; i < to; ++i) {
        most = std::max(most, std::abs(static_cast<int>(s[i])));
    }
    return most;
}

SoundRecipe tone(double seconds, double startHz, double endHz)
{
    SoundRecipe recipe;
    recipe.seconds = seconds;
    recipe.startHz = startHz;
    recipe.endHz = endHz;
    recipe.gain = 0.5;
    return recipe;
}

TEST(Synth, ToneHasItsLengthPitchAndPeak)
{
    const std::vector<int16_t> s = Synth::render(tone(0.5, 440.0, 440.0));
    ASSERT_EQ(22050u, s.size());
    EXPECT_NEAR(440.0, pitchOver(s, 0, s.size()), 5.0);
    EXPECT_NEAR(0.5 * 32767, peak(s, 0, s.size()), 200);
}

TEST(Synth, GlideMovesFromStartPitchToEndPitch)
{
    const std::vector<int16_t> s = Synth::render(tone(1.0, 880.0, 220.0));
    const std::size_t tenth = s.size() / 10;
    EXPECT_NEAR(880.0 * std::pow(0.25, 0.05), pitchOver(s, 0, tenth), 30.0);
    EXPECT_NEAR(220.0 * std::pow(4.0, 0.05), pitchOver(s, s.size() - tenth, s.size()), 15.0);
}

// Every pulse rises from silence and falls back to it: the pulses of a loop
// are heard apart, and its two ends meet at zero.
TEST(Synth, PulsesFallSilentBetweenThemselves)
{
    SoundRecipe recipe = tone(0.4, 300.0, 300.0);
    recipe.pulses = 4;
    recipe.attack = 0.005;
    recipe.release = 0.05;
    const std::vector<int16_t> s = Synth::render(recipe);
    const std::size_t pulse = s.size() / 4;
    for (std::size_t k = 1; k < 4; ++k) {
        EXPECT_LT(peak(s, k * pulse - 5, k * pulse + 5), 600) << "boundary " << k;
        EXPECT_GT(peak(s, k * pulse - pulse / 2, k * pulse), 10000) << "pulse " << k;
    }
}

TEST(Synth, NoiseIsTheSameEveryTime)
{
    SoundRecipe recipe = tone(0.05, 100.0, 100.0);
    recipe.noise = 1.0;
    EXPECT_EQ(Synth::render(recipe), Synth::render(recipe));
}

TEST(Synth, TooShortIsSilence)
{
    const std::vector<int16_t> s = Synth::render(tone(0.00002, 440.0, 440.0));
    EXPECT_EQ(std::vector<int16_t>(s.size(), 0), s);
}

// The step from one sample to the next that 99 in 100 stay under.
int typicalStep(const std::vector<int16_t>& s)
{
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i) {
        steps.push_back(std::abs(s[i] - s[i - 1]));
    }
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    return steps[steps.size() * 99 / 100];
}

// A pulse that decays: whole after its attack, down to 1/e one decay
// later, and still back to zero at its end.
TEST(Synth, DecayFallsByItsTimeAndStillEndsSilent)
{
    SoundRecipe recipe = tone(0.3, 1000.0, 1000.0);
    recipe.attack = 0.002;
    recipe.release = 0.01;
    recipe.decay = 0.05;
    const std::vector<int16_t> s = Synth::render(recipe);
    const std::size_t ms = Synth::SAMPLE_RATE / 1000;
    const double early = peak(s, 2 * ms, 4 * ms);
    EXPECT_NEAR(0.5 * 32767, early, 1000);
    EXPECT_NEAR(std::exp(-1.0), peak(s, 51 * ms, 53 * ms) / early, 0.05);
    EXPECT_EQ(0, s.back());
    EXPECT_LT(std::abs(s[s.size() - 2]), 20);
}

// Every sound of the game is heard and stays modest, and a one-off one is
// short. Each starts and ends at zero (no click), but a sound with a floor
// runs on from its end into its start no harder than it moves anywhere.
TEST(SoundBank, EverySoundStartsAndEndsSilentAndStaysModest)
{
    for (int i = 0; i < static_cast<int>(Cue::COUNT); ++i) {
        const Cue cue = static_cast<Cue>(i);
        const std::vector<int16_t> s = Synth::render(SoundBank::recipe(cue));
        ASSERT_GT(s.size(), 100u) << "cue " << i;
        if (SoundBank::recipe(cue).floor > 0.0) {
            EXPECT_LE(std::abs(s.front() - s.back()), typicalStep(s)) << "cue " << i << " has a seam";
        } else {
            EXPECT_EQ(0, s.front()) << "cue " << i;
            EXPECT_EQ(0, s.back()) << "cue " << i;
            EXPECT_LT(std::abs(s[1]), 1200) << "cue " << i << " jumps in";
            EXPECT_LT(std::abs(s[s.size() - 2]), 1200) << "cue " << i << " jumps out";
        }
        const int loudest = peak(s, 0, s.size());
        EXPECT_GT(loudest, 1000) << "cue " << i;
        EXPECT_LT(loudest, 0.7 * 32767) << "cue " << i;
        if (!SoundBank::loops(cue)) {
            EXPECT_LE(s.size(), static_cast<std::size_t>(Synth::SAMPLE_RATE) / 2) << "cue " << i;
        }
    }
}

// Share of the sound's power between two pitches, by a plain DFT.
double powerShare(const std::vector<int16_t>& s, double fromHz, double toHz)
{
    const double n = static_cast<double>(s.size());
    double total = 0.0;
    for (int16_t v : s) {
        total += static_cast<double>(v) * v;
    }
    double band = 0.0;
    for (int k = static_cast<int>(std::ceil(fromHz * n / Synth::SAMPLE_RATE)); k * Synth::SAMPLE_RATE <= toHz * n;
         ++k) {
        double re = 0.0;
        double im = 0.0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double angle = 6.283185307179586 * k * static_cast<double>(i) / n;
            re += s[i] * std::cos(angle);
            im += s[i] * std::sin(angle);
        }
        band += 2.0 * (re * re + im * im) / n;
    }
    return total > 0.0 ? band / total : 0.0;
}

// A footstep weighs where small speakers still play and headphones do not
// drone, and starts with an edge: its first milliseconds are brighter (they
// move more from sample to sample) than the thud that follows.
TEST(SoundBank, StepsWeighBetween120And250HzAndStartWithAnEdge)
{
    const std::vector<int16_t> steps = Synth::render(SoundBank::recipe(Cue::BOT_STEPS));
    EXPECT_GT(powerShare(steps, 120.0, 250.0), 0.6);
    EXPECT_LT(powerShare(steps, 0.0, 120.0), 0.1);
    const std::size_t ms = Synth::SAMPLE_RATE / 1000;
    const auto brightness = [&](std::size_t from, std::size_t to) {
        double steps2 = 0.0;
        double level2 = 0.0;
        for (std::size_t i = from + 1; i < to; ++i) {
            steps2 += std::pow(steps[i] - steps[i - 1], 2.0);
            level2 += std::pow(steps[i], 2.0);
        }
        return std::sqrt(steps2 / level2);
    };
    EXPECT_GT(brightness(0, 5 * ms), 3.0 * brightness(20 * ms, 60 * ms))
        << brightness(0, 5 * ms) << " " << brightness(20 * ms, 60 * ms);
}

// The sea never falls away: its quietest tenth of a second is within
// 12 dB of its loudest.
TEST(SoundBank, SeaKeepsAFloor)
{
    const std::vector<int16_t> sea = Synth::render(SoundBank::recipe(Cue::SEA));
    const std::size_t tenth = Synth::SAMPLE_RATE / 10;
    double quietest = 1e9;
    double loudest = 0.0;
    for (std::size_t at = 0; at + tenth <= sea.size(); at += tenth) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + tenth; ++i) {
            sum += static_cast<double>(sea[i]) * sea[i];
        }
        quietest = std::min(quietest, std::sqrt(sum / tenth));
        loudest = std::max(loudest, std::sqrt(sum / tenth));
    }
    EXPECT_GT(quietest, loudest / 4.0);
}

TEST(SoundBank, TheTwoDotBlipsDifferInPitch)
{
    const std::vector<int16_t> high = Synth::render(SoundBank::recipe(Cue::DOT_HIGH));
    const std::vector<int16_t> low = Synth::render(SoundBank::recipe(Cue::DOT_LOW));
    EXPECT_GT(pitchOver(high, 0, high.size()), 1.2 * pitchOver(low, 0, low.size()));
}
}  // namespace
