#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/Footfalls.h"
#include "audio/SoundBank.h"
#include "audio/Synth.h"
#include "support/Loudness.h"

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
// short, bar the phrases of a win or a loss. Each starts and ends at zero (no click), but a sound with a floor
// runs on from its end into its start no harder than it moves anywhere.
TEST(SoundBank, EverySoundStartsAndEndsSilentAndStaysModest)
{
    for (int i = 0; i < static_cast<int>(Cue::COUNT); ++i) {
        const Cue cue = static_cast<Cue>(i);
        const std::vector<int16_t> s = SoundBank::render(cue);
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
        const bool tune = cue == Cue::WIN || cue == Cue::CAMPAIGN_WON || cue == Cue::CAUGHT;
        if (!SoundBank::loops(cue) && !tune) {
            EXPECT_LE(s.size(), static_cast<std::size_t>(Synth::SAMPLE_RATE) / 2) << "cue " << i;
        }
    }
}

// The envelope: the loudest sample in each quarter millisecond.
std::vector<int> envelope(const std::vector<int16_t>& s)
{
    const std::size_t window = Synth::SAMPLE_RATE / 4000;
    std::vector<int> out;
    for (std::size_t at = 0; at + window <= s.size(); at += window) {
        out.push_back(peak(s, at, at + window));
    }
    return out;
}

// Share of the power above `hz`, through a fourth-order Butterworth
// high-pass (two RBJ sections): quick on seconds of samples.
double shareAbove(const std::vector<int16_t>& s, double hz)
{
    std::vector<double> x(s.begin(), s.end());
    double total = 0.0;
    for (double v : x) {
        total += v * v;
    }
    for (double q : {0.5412, 1.3066}) {
        const double w = 2.0 * M_PI * hz / Synth::SAMPLE_RATE;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        const double b0 = (1.0 + c) / 2.0 / a0, b1 = -(1.0 + c) / a0, b2 = b0;
        const double a1 = -2.0 * c / a0, a2 = (1.0 - alpha) / a0;
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        for (double& v : x) {
            const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
    double above = 0.0;
    for (double v : x) {
        above += v * v;
    }
    return total > 0.0 ? above / total : 0.0;
}

// Each footfall's loudest moment and its loudness, from its start in the loop.
struct FallFigures {
    int loudest = 0;
    double power = 0.0;
    double brightPower = 0.0;  // above 300 Hz at the slowest pace
};

// A footfall is made of noise, so many bots blur instead of droning: most
// of its power is where small speakers play, even at a crawl, when the loop
// plays slower and every pitch falls; and no two in a row are alike.
TEST(SoundBank, FootfallsAreBrightNoiseAndNoTwoInARowAlike)
{
    const std::vector<int16_t> steps = SoundBank::render(Cue::BOT_STEPS);
    // At the slowest pace 300 Hz heard is 500 Hz in the buffer.
    constexpr double SLOWEST = 0.6;
    EXPECT_GE(shareAbove(steps, 300.0 / SLOWEST), 0.3);
    std::vector<FallFigures> falls;
    for (int k = 0; k < Footfalls::STEPS; ++k) {
        const std::size_t from = Footfalls::stepStart(k, Synth::SAMPLE_RATE);
        const std::size_t to = std::min(steps.size(), from + static_cast<std::size_t>(0.25 * Synth::SAMPLE_RATE));
        const std::vector<int16_t> one(steps.begin() + static_cast<long>(from), steps.begin() + static_cast<long>(to));
        FallFigures f;
        f.loudest = peak(one, 0, one.size());
        for (int16_t v : one) {
            f.power += static_cast<double>(v) * v;
        }
        f.brightPower = shareAbove(one, 1000.0);
        falls.push_back(f);
    }
    for (std::size_t k = 0; k < falls.size(); ++k) {
        const FallFigures& a = falls[k];
        const FallFigures& b = falls[(k + 1) % falls.size()];
        const double louder = 10.0 * std::log10(std::max(a.power, b.power) / std::min(a.power, b.power));
        const double brighter = std::fabs(a.brightPower - b.brightPower);
        EXPECT_TRUE(louder > 0.5 || brighter > 0.03)
            << "footfalls " << k << " and " << k + 1 << " alike: " << louder << " dB, " << brighter;
    }
}

// The warning of a bot at the player's heels carries where the walk would
// not: for the same peak it is far louder, for its breath fills the gaps
// between steps, and it is bright, where the sea is not.
TEST(SoundBank, ANearBotsWarningCarriesAtAModestPeak)
{
    const std::vector<int16_t> walk = SoundBank::render(Cue::BOT_STEPS);
    const std::vector<int16_t> near = SoundBank::render(Cue::BOT_NEAR);
    const std::string scratch = testing::TempDir() + "near.wav";
    const Loudness walkLoudness = Loudness::ofSamples(walk, {}, Synth::SAMPLE_RATE, scratch);
    const Loudness nearLoudness = Loudness::ofSamples(near, {}, Synth::SAMPLE_RATE, scratch);
    ASSERT_TRUE(walkLoudness.measured && nearLoudness.measured);
    // Loudness over peak: how well each carries for the headroom it takes.
    const double walkCarries = walkLoudness.integrated - walkLoudness.samplePeak;
    const double nearCarries = nearLoudness.integrated - nearLoudness.samplePeak;
    std::printf("[ figure ] loudness over peak: walk %.1f LU, warning %.1f LU; warning above 1 kHz %.0f %%\n",
                walkCarries, nearCarries, 100.0 * shareAbove(near, 1000.0));
    EXPECT_GE(nearCarries, walkCarries + 8.0);
    EXPECT_GE(shareAbove(near, 1000.0), 0.6);
}

// No sound springs up: from a tenth to nine tenths of its first peak takes
// at least what a 2 ms rise does.
TEST(SoundBank, EverySoundRisesOverAtLeastTwoMilliseconds)
{
    for (int i = 0; i < static_cast<int>(Cue::COUNT); ++i) {
        const Cue cue = static_cast<Cue>(i);
        if (SoundBank::recipe(cue).floor > 0.0) {
            continue;  // the sea only ever fades in
        }
        const std::vector<int> env = envelope(SoundBank::render(cue));
        std::size_t start = 0;
        while (start < env.size() && env[start] == 0) {
            ++start;
        }
        const std::size_t head = std::min(env.size(), start + 120);  // its first 30 ms
        const int top =
            *std::max_element(env.begin() + static_cast<long>(start), env.begin() + static_cast<long>(head));
        std::size_t low = start;
        while (env[low] < top / 10) {
            ++low;
        }
        std::size_t high = low;
        while (env[high] < top * 9 / 10) {
            ++high;
        }
        const double ms = (high - low) * 0.25;
        EXPECT_GE(ms, 1.5) << "cue " << i << " rises in " << ms << " ms";
    }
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

namespace {
// The 10 ms loudness of the samples, window by window.
std::vector<double> rmsEvery10ms(const std::vector<int16_t>& s)
{
    const std::size_t window = Synth::SAMPLE_RATE / 100;
    std::vector<double> out;
    for (std::size_t at = 0; at + window <= s.size(); at += window) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + window; ++i) {
            sum += static_cast<double>(s[i]) * s[i];
        }
        out.push_back(std::sqrt(sum / window));
    }
    return out;
}

// A win is a phrase of one to three seconds that comes to rest: its last
// half second only dies away, no note starts in it. It stands over the
// loss's groan, and the campaign's own is longer.
TEST(SoundBank, WinTunesEndOnAHeldNoteAndStandOverTheLoss)
{
    const std::vector<int16_t> win = SoundBank::render(Cue::WIN);
    const std::vector<int16_t> campaign = SoundBank::render(Cue::CAMPAIGN_WON);
    const double seconds = static_cast<double>(win.size()) / Synth::SAMPLE_RATE;
    EXPECT_GE(seconds, 1.0);
    EXPECT_LE(seconds, 3.0);
    EXPECT_GT(campaign.size(), win.size() + Synth::SAMPLE_RATE / 2);
    for (Cue cue : {Cue::WIN, Cue::CAMPAIGN_WON}) {
        const std::vector<double> level = rmsEvery10ms(SoundBank::render(cue));
        for (std::size_t i = level.size() - 50; i < level.size(); ++i) {
            EXPECT_LE(level[i], level[i - 1] * 1.15 + 1.0) << "a note starts " << i * 10 << " ms in";
        }
    }
    const std::string scratch = testing::TempDir() + "tune.wav";
    const Loudness won = Loudness::ofSamples(win, {}, Synth::SAMPLE_RATE, scratch);
    const Loudness caught = Loudness::ofSamples(SoundBank::render(Cue::CAUGHT), {}, Synth::SAMPLE_RATE, scratch);
    ASSERT_TRUE(won.measured && caught.measured);
    std::printf("[ figure ] win %.1f LUFS, caught %.1f LUFS\n", won.integrated, caught.integrated);
    EXPECT_GE(won.integrated, caught.integrated + 2.0);
}

// Normalised correlation of two stretches of the same signal.
double alike(const std::vector<float>& s, std::size_t a, std::size_t b, std::size_t n)
{
    double ab = 0.0;
    double aa = 0.0;
    double bb = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += static_cast<double>(s[a + i]) * s[b + i];
        aa += static_cast<double>(s[a + i]) * s[a + i];
        bb += static_cast<double>(s[b + i]) * s[b + i];
    }
    return ab / std::sqrt(aa * bb);
}

// The sea's layers loop at their own lengths, as the game plays them: over
// two minutes no ten seconds come back, least of all one loop later.
TEST(SoundBank, TheSeaDoesNotRepeatInTwoMinutes)
{
    const int rate = 8000;  // the repeats show as well at a lower rate
    const std::size_t length = static_cast<std::size_t>(120) * rate;
    std::vector<float> sea(length, 0.0f);
    std::vector<double> loops;
    for (Cue layer : {Cue::SEA, Cue::SEA_SWELL, Cue::SEA_DEEP}) {
        const std::vector<int16_t> s = SoundBank::render(layer, rate);
        for (std::size_t i = 0; i < length; ++i) {
            sea[i] += s[i % s.size()];
        }
        loops.push_back(static_cast<double>(s.size()) / rate);
    }
    const std::size_t window = static_cast<std::size_t>(10) * rate;
    std::vector<double> lags;
    for (double loop : loops) {
        for (double lag = loop; lag + 10.0 <= 120.0; lag += loop) {
            lags.push_back(lag);
        }
    }
    for (double lag = 1.0; lag + 10.0 <= 120.0; lag += 1.0) {
        lags.push_back(lag);
    }
    double most = 0.0;
    for (double lag : lags) {
        most = std::max(most, alike(sea, 0, static_cast<std::size_t>(lag * rate), window));
    }
    std::printf("[ figure ] the sea: 10 s stretches correlate at most %.2f\n", most);
    EXPECT_LT(most, 0.8);
}
}  // namespace
