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

// Every sound of the game: starts and ends at zero (no click), is heard, stays
// modest, and a one-off one is short.
TEST(SoundBank, EverySoundStartsAndEndsSilentAndStaysModest)
{
    for (int i = 0; i < static_cast<int>(Cue::COUNT); ++i) {
        const Cue cue = static_cast<Cue>(i);
        const std::vector<int16_t> s = Synth::render(SoundBank::recipe(cue));
        ASSERT_GT(s.size(), 100u) << "cue " << i;
        EXPECT_EQ(0, s.front()) << "cue " << i;
        EXPECT_EQ(0, s.back()) << "cue " << i;
        EXPECT_LT(std::abs(s[1]), 1200) << "cue " << i << " jumps in";
        EXPECT_LT(std::abs(s[s.size() - 2]), 1200) << "cue " << i << " jumps out";
        const int loudest = peak(s, 0, s.size());
        EXPECT_GT(loudest, 1000) << "cue " << i;
        EXPECT_LT(loudest, 0.7 * 32767) << "cue " << i;
        if (!SoundBank::loops(cue)) {
            EXPECT_LE(s.size(), static_cast<std::size_t>(Synth::SAMPLE_RATE) / 2) << "cue " << i;
        }
    }
}

TEST(SoundBank, TheTwoDotBlipsDifferInPitch)
{
    const std::vector<int16_t> high = Synth::render(SoundBank::recipe(Cue::DOT_HIGH));
    const std::vector<int16_t> low = Synth::render(SoundBank::recipe(Cue::DOT_LOW));
    EXPECT_GT(pitchOver(high, 0, high.size()), 1.2 * pitchOver(low, 0, low.size()));
}
}  // namespace
