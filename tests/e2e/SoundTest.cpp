#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameTest.h"
#include "support/Loudness.h"
#include "support/WaveFile.h"

namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;

const int RATE = WaveFile::RATE;
const size_t SECOND = static_cast<size_t>(RATE);  // samples a second, to count with
const size_t WAV_HEADER = 68 / 4;                 // the wave writer's header, in stereo samples

// Bright short sounds stand out of the low sea once the signal is
// differenced; each is a peak of the 10 ms loudness well above the rest.
std::vector<double> loudnessEvery10ms(const Wav& wav)
{
    const size_t window = RATE / 100;
    std::vector<double> loudness;
    for (size_t start = 1; start + window <= wav.left.size(); start += window) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i) {
            const double d = (wav.left[i] + wav.right[i]) - (wav.left[i - 1] + wav.right[i - 1]);
            sum += d * d;
        }
        loudness.push_back(std::sqrt(sum / window));
    }
    return loudness;
}

int countBlips(const Wav& wav)
{
    const std::vector<double> loudness = loudnessEvery10ms(wav);
    const double loudest = loudness.empty() ? 0.0 : *std::max_element(loudness.begin(), loudness.end());
    if (loudest < 100.0) {
        return 0;
    }
    int blips = 0;
    bool inBlip = false;
    for (double l : loudness) {
        if (!inBlip && l > loudest / 2) {
            ++blips;
            inBlip = true;
        } else if (inBlip && l < loudest / 4) {
            inBlip = false;
        }
    }
    return blips;
}

bool silentBetween(const Wav& wav, size_t first, size_t end)
{
    for (size_t i = first; i < end && i < wav.left.size(); ++i) {
        if (wav.left[i] != 0 || wav.right[i] != 0) {
            return false;
        }
    }
    return true;
}

// Left minus right: a bot off to one side, with every centred sound (the
// sea, the one-off sounds) cancelled.
std::vector<int> side(const Wav& wav)
{
    std::vector<int> s(wav.left.size());
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = wav.left[i] - wav.right[i];
    }
    return s;
}

// A click is a jump into or out of silence: the largest step from one
// sample to the next where at least a millisecond of silence follows or
// comes before, against the 99th percentile of the steps while something
// plays. A fade reaches silence in steps smaller than the sound's own.
double stepAtSilenceOverTypical(const std::vector<int>& s)
{
    const size_t quiet = RATE / 1000;
    std::vector<size_t> quietAfter(s.size() + 1, 0);  // silent samples from here on
    for (size_t i = s.size(); i-- > 0;) {
        quietAfter[i] = s[i] == 0 ? quietAfter[i + 1] + 1 : 0;
    }
    std::vector<int> steps;
    int largest = 0;
    size_t quietBefore = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        quietBefore = s[i - 1] == 0 ? quietBefore + 1 : 0;
        const int step = std::abs(s[i] - s[i - 1]);
        if (quietAfter[i] >= quiet || quietBefore >= quiet) {
            largest = std::max(largest, step);
        }
        if (step != 0) {
            steps.push_back(step);
        }
    }
    if (steps.size() < 100) {
        return 0.0;
    }
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    return static_cast<double>(largest) / steps[steps.size() * 99 / 100];
}

// The level at `hz` in each 20 ms of the samples (a Hann-windowed DFT bin).
std::vector<double> bandLevels(const std::vector<int16_t>& s, double hz)
{
    const size_t window = RATE / 50;
    std::vector<double> levels;
    for (size_t start = 0; start + window <= s.size(); start += window) {
        double re = 0.0;
        double im = 0.0;
        for (size_t i = 0; i < window; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / window);
            const double angle = 2.0 * M_PI * hz * i / RATE;
            re += w * s[start + i] * std::cos(angle);
            im += w * s[start + i] * std::sin(angle);
        }
        levels.push_back(std::hypot(re, im));
    }
    return levels;
}

// How alike two loudness curves are, 1 for the same shape.
double correlation(const std::vector<double>& a, const std::vector<double>& b)
{
    const size_t n = std::min(a.size(), b.size());
    double ma = 0.0;
    double mb = 0.0;
    for (size_t i = 0; i < n; ++i) {
        ma += a[i] / n;
        mb += b[i] / n;
    }
    double ab = 0.0;
    double aa = 0.0;
    double bb = 0.0;
    for (size_t i = 0; i < n; ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 1.0;
}

// Loudness in 5 ms windows.
std::vector<double> loudness(const std::vector<int16_t>& s)
{
    const size_t window = RATE / 200;
    std::vector<double> out;
    for (size_t start = 0; start + window <= s.size(); start += window) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i) {
            sum += static_cast<double>(s[i]) * s[i];
        }
        out.push_back(std::sqrt(sum / window));
    }
    return out;
}

double rms(const std::vector<int16_t>& samples)
{
    double sum = 0.0;
    for (int16_t s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

// Three dots on the player's way north; the fourth, at the end of it, wins
// the game, which ends once its own blip is heard.
const std::string threeDots = levelText({
    "LEVEL_WIDTH 10",
    "LEVEL_HEIGHT 12",
    "PLAYER_STARTING_ORIENTATION 5 1 N",
    "DOT 5 3",
    "DOT 5 5.5",
    "DOT 5 8",
    "DOT 5 10.5",
});

// The game's sound goes to a WAV file through OpenAL Soft's wave writer.
class SoundTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        wavPath = fs::path(workDir()) / "sound.wav";
        writeFile("alsoft.conf", waveWriterConfig(wavPath));
        setEnvironment("ALSOFT_CONF=" + (fs::path(workDir()) / "alsoft.conf").string());
    }

    // Walks north until the fourth dot wins.
    void walkOverTheDots(const std::vector<std::string>& firstKeys = {})
    {
        writeFile("level.txt", threeDots);
        launch();
        waitUntilPlaying();
        for (const std::string& key : firstKeys) {
            type(key);
        }
        hold("Up");
        ProcessResult result = finish();
        release("Up");
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(0, result.exitStatus);
        EXPECT_EQ("YOU WIN!\n", result.out);
        EXPECT_EQ("", result.err);
    }

    // Waits until this many more samples are written, however slowly the
    // machine runs; returns the file's size then.
    uintmax_t waitForSound(size_t samples)
    {
        const uintmax_t start = fs::exists(wavPath) ? fs::file_size(wavPath) : 0;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        uintmax_t now = start;
        while (std::chrono::steady_clock::now() < deadline && game->poll() && now < start + 4u * samples) {
            std::this_thread::sleep_for(20ms);
            now = fs::exists(wavPath) ? fs::file_size(wavPath) : 0;
        }
        return now;
    }

    // Escape, and what was heard: the game ends quietly.
    Wav quitAndListen()
    {
        type("Escape");
        ProcessResult result = finish();
        EXPECT_EQ("", result.err);
        return readWav(wavPath);
    }

    fs::path wavPath;
};

// A bot ahead on the left of a player facing north; it takes seconds to come.
const std::string botLevel = levelText({
    "LEVEL_WIDTH 12",
    "LEVEL_HEIGHT 12",
    "PLAYER_STARTING_ORIENTATION 7 1 N",
    "NPC_STARTING_ORIENTATION 1 7 S",
    "DOT 11 11",
});

TEST_F(SoundTest, FourDotsEatenAreFourBlips)
{
    setEnvironment("TARNWICK_SOUND_ONLY=blips");
    walkOverTheDots();
    const Wav wav = readWav(wavPath);
    ASSERT_GT(wav.seconds(), 0.5);
    EXPECT_EQ(4, countBlips(wav));
}

// Where the sound last moves, and how long it took to fall from `from`
// (the level its last second held, in 10 ms loudness) to nothing.
struct Ending {
    size_t lastSound = 0;   // the last sample not zero
    double fallMs = 0.0;    // from the last 10 ms at half the held level to silence
    double silentMs = 0.0;  // of silence after it
};

Ending endingOf(const Wav& wav)
{
    Ending e;
    size_t last = wav.left.size();
    while (last > 0 && wav.left[last - 1] == 0 && wav.right[last - 1] == 0) {
        --last;
    }
    e.lastSound = last;
    e.silentMs = (wav.left.size() - last) * 1000.0 / RATE;
    const size_t window = RATE / 100;
    const auto level = [&](size_t start) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i) {
            sum += static_cast<double>(wav.left[i]) * wav.left[i] + static_cast<double>(wav.right[i]) * wav.right[i];
        }
        return std::sqrt(sum / window);
    };
    if (last < RATE + window) {
        return e;
    }
    double held = 0.0;
    for (size_t at = last - RATE; at + window <= last - RATE / 4; at += window) {
        held = std::max(held, level(at));
    }
    size_t at = last - window;
    while (at > last - RATE && level(at) < held / 2) {
        at -= window;
    }
    e.fallMs = (last - at) * 1000.0 / RATE;
    return e;
}

// Leaving fades everything out quickly and ends on silence, with no step
// into it.
TEST_F(SoundTest, QuittingFadesOutWithin100msToSilence)
{
    writeFile("level.txt", botLevel);
    launch();
    waitUntilPlaying();
    waitForSound(2 * static_cast<size_t>(RATE));
    const Wav wav = quitAndListen();
    const Ending end = endingOf(wav);
    std::printf("[ figure ] quitting: falls to silence in %.0f ms, then %.0f ms of silence\n", end.fallMs,
                end.silentMs);
    EXPECT_LE(end.fallMs, 100.0);
    EXPECT_GE(end.silentMs, 10.0);
    std::vector<int> mid(wav.left.size());
    for (size_t i = 0; i < mid.size(); ++i) {
        mid[i] = wav.left[i] + wav.right[i];
    }
    EXPECT_LT(stepAtSilenceOverTypical(mid), 1.0);
}

// The single level still ends at its last dot, with its line and status,
// but only once that dot's blip and a short fade are heard.
TEST_F(SoundTest, TheLastDotsBlipIsHeardBeforeTheGameEnds)
{
    walkOverTheDots();
    const Wav wav = readWav(wavPath);
    const std::vector<double> loudness = loudnessEvery10ms(wav);
    ASSERT_FALSE(loudness.empty());
    const double loudest = *std::max_element(loudness.begin(), loudness.end());
    size_t lastBlip = 0;
    for (size_t i = 1; i < loudness.size(); ++i) {
        if (loudness[i] > loudest / 2 && loudness[i - 1] <= loudest / 2) {
            lastBlip = i;
        }
    }
    const Ending end = endingOf(wav);
    const double afterBlipMs = (static_cast<double>(end.lastSound) / (RATE / 100.0) - lastBlip) * 10.0;
    std::printf("[ figure ] the last blip to silence: %.0f ms\n", afterBlipMs);
    EXPECT_GE(afterBlipMs, 60.0) << "the blip is heard whole";
    EXPECT_LE(afterBlipMs, 300.0);
    EXPECT_GE(end.silentMs, 10.0);
}

TEST_F(SoundTest, MutedByMTheWalkIsSilent)
{
    walkOverTheDots({"m"});
    const Wav wav = readWav(wavPath);
    ASSERT_GT(wav.seconds(), 0.5);
    EXPECT_EQ(0, countBlips(wav));
    // Whatever the sea played before the key, the walk is silent.
    EXPECT_TRUE(silentBetween(wav, wav.left.size() / 2, wav.left.size()));
}

// A bot and the sea both play; Space holds them all, and lets them go on.
TEST_F(SoundTest, PauseHoldsEverySoundAndResumeLetsThemGoOn)
{
    writeFile("level.txt", botLevel);
    launch();
    waitUntilPlaying();
    type("space");
    // Past the moment the key was taken, however late: a second of audio.
    const size_t paused = waitForSound(RATE) / 4;
    // Everything written before the second press was mixed while paused.
    const size_t resumed = waitForSound(RATE) / 4 - WAV_HEADER;
    type("space");
    waitForSound(RATE);
    const Wav wav = quitAndListen();
    ASSERT_GT(wav.left.size(), resumed + RATE / 2);
    EXPECT_TRUE(silentBetween(wav, paused, resumed)) << "paused from " << paused << " to " << resumed;
    EXPECT_FALSE(silentBetween(wav, resumed + RATE / 2, wav.left.size())) << "going on again";
}

// M while paused: resuming lets nothing through.
TEST_F(SoundTest, MutedWhilePausedStaysSilentOnResume)
{
    writeFile("level.txt", botLevel);
    launch();
    waitUntilPlaying();
    waitForSound(RATE / 2);
    type("space");
    const size_t paused = waitForSound(RATE / 2) / 4;
    type("m");
    type("space");
    waitForSound(RATE);
    const Wav wav = quitAndListen();
    ASSERT_GT(wav.left.size(), paused + RATE / 2);
    size_t heard = 0;
    for (size_t i = paused; i < wav.left.size(); ++i) {
        heard += wav.left[i] != 0 || wav.right[i] != 0;
    }
    std::printf("[ figure ] muted while paused: %.1f ms heard after resuming\n", heard * 1000.0 / RATE);
    EXPECT_EQ(0u, heard);
}

// Facing north, a bot written west of the player is drawn on the left of
// the picture, so it is heard louder on the left.
TEST_F(SoundTest, BotOnTheLeftIsLouderOnTheLeft)
{
    setEnvironment("TARNWICK_SOUND_ONLY=steps");
    writeFile("level.txt", botLevel);
    launch();
    waitUntilPlaying();
    // Two seconds, so the bot's own stride, not when it began, sets the figure.
    waitForSound(2 * static_cast<size_t>(RATE));
    const Wav wav = quitAndListen();
    ASSERT_GT(wav.seconds(), 0.5);
    std::printf("[ figure ] bot on the left: left rms %.1f, right rms %.1f\n", rms(wav.left), rms(wav.right));
    EXPECT_GT(rms(wav.left), 1.5 * rms(wav.right));
}

// A bot well off to the left of a player facing north, coming on; what the
// powerup cases put in the player's way lies just ahead.
std::string leftBotLevel(const std::string& ahead)
{
    std::vector<std::string> lines = {"LEVEL_WIDTH 24", "LEVEL_HEIGHT 24", "PLAYER_STARTING_ORIENTATION 20 1 N",
                                      "NPC_STARTING_ORIENTATION 2 3 E", "DOT 1 23"};
    if (!ahead.empty()) {
        lines.push_back(ahead);
    }
    return levelText(lines);
}

struct ClickCase {
    const char* name;
    const char* ahead;  // a powerup in the player's way, or ""
    const char* key;    // pressed six times, apart, or "" to walk ahead instead
};

void PrintTo(const ClickCase& c, std::ostream* out)
{
    *out << c.name;
}

class SoundClickTest : public SoundTest, public ::testing::WithParamInterface<ClickCase> {};

// Freezing, pausing and muting take a bot's steps away and give them back;
// none may jump. Only the bot is heard off centre, so the
// difference of the channels holds its sound alone.
TEST_P(SoundClickTest, LoopsFadeOutAndInWithoutAStep)
{
    const ClickCase& c = GetParam();
    writeFile("level.txt", leftBotLevel(c.ahead));
    launch();
    waitUntilPlaying();
    waitForSound(RATE);
    if (std::string(c.key).empty()) {
        hold("Up");
        waitForSound(RATE * 3 / 4);
        release("Up");
        waitForSound(RATE);
    } else {
        // Each press meets the steps somewhere else in their stride.
        for (int press = 0; press < 6; ++press) {
            type(c.key);
            waitForSound(RATE / 3);
        }
        waitForSound(RATE / 2);
    }
    const Wav wav = quitAndListen();
    ASSERT_GT(wav.seconds(), 1.0);
    const std::vector<int> bot = side(wav);
    ASSERT_GT(*std::max_element(bot.begin(), bot.end()), 300) << "the bot is heard";
    const double ratio = stepAtSilenceOverTypical(bot);
    std::printf("[ figure ] %s: step at silence %.2f times the 99th percentile\n", c.name, ratio);
    EXPECT_LT(ratio, 1.0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(EveryStop, SoundClickTest,
                         ::testing::Values(ClickCase{"freeze", "FREEZE_POWERUP 20 1.8", ""},
                                           ClickCase{"pause", "", "space"}, ClickCase{"mute", "", "m"}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// Eight bots close around an invincible player: however they line up, the
// mix stays under full scale.
TEST_F(SoundTest, EightBotsAroundTheCameraNeverClip)
{
    writeFile("level.txt", levelText({"LEVEL_WIDTH 12", "LEVEL_HEIGHT 12", "PLAYER_STARTING_ORIENTATION 6 6 N",
                                      "NPC_STARTING_ORIENTATION 3 6 E", "NPC_STARTING_ORIENTATION 9 6 W",
                                      "NPC_STARTING_ORIENTATION 6 9 S", "NPC_STARTING_ORIENTATION 6 3 N",
                                      "NPC_STARTING_ORIENTATION 4 4 N", "NPC_STARTING_ORIENTATION 8 8 S",
                                      "NPC_STARTING_ORIENTATION 4 8 S", "NPC_STARTING_ORIENTATION 8 4 N", "DOT 1 1"}));
    launch();
    waitUntilPlaying();
    type("i");
    waitForSound(3 * static_cast<size_t>(RATE));
    const Wav wav = quitAndListen();
    ASSERT_GT(wav.seconds(), 1.0);
    int loudest = 0;
    for (size_t i = 0; i < wav.left.size(); ++i) {
        loudest =
            std::max({loudest, std::abs(static_cast<int>(wav.left[i])), std::abs(static_cast<int>(wav.right[i]))});
    }
    std::printf("[ figure ] eight bots: peak %.1f dBFS\n", 20.0 * std::log10(std::max(1, loudest) / 32768.0));
    EXPECT_LT(loudest, 32000);
    const std::vector<int> offCentre = side(wav);
    EXPECT_GT(*std::max_element(offCentre.begin(), offCentre.end()), 1000) << "the bots are heard";
}

// A fear powerup and a heap of dots at once: the powerup's low wobble
// (about 170 Hz, half a second) goes on to its end under the blips.
TEST_F(SoundTest, PowerupSoundIsHeardWholeAfterABurstOfBlips)
{
    std::vector<std::string> lines = {"LEVEL_WIDTH 10", "LEVEL_HEIGHT 12", "PLAYER_STARTING_ORIENTATION 5 1 N",
                                      "FEAR_POWERUP 5 2", "DOT 5 11"};
    for (int i = 0; i < 10; ++i) {
        lines.push_back("DOT 5 " + std::to_string(2.1 + 0.01 * i));
    }
    writeFile("level.txt", levelText(lines));
    launch();
    waitUntilPlaying();
    hold("Up");
    waitForSound(RATE * 3 / 2);
    release("Up");
    waitForSound(RATE / 2);
    const Wav wav = quitAndListen();
    const std::vector<double> wobble = bandLevels(wav.left, 170.0);
    ASSERT_FALSE(wobble.empty());
    const double most = *std::max_element(wobble.begin(), wobble.end());
    size_t first = wobble.size();
    size_t last = 0;
    for (size_t i = 0; i < wobble.size(); ++i) {
        if (wobble[i] > most / 8) {
            first = std::min(first, i);
            last = i;
        }
    }
    const double heardMs = first <= last ? (last - first + 1) * 20.0 : 0.0;
    std::printf("[ figure ] powerup sound heard for %.0f ms\n", heardMs);
    EXPECT_GE(heardMs, 440.0);
}

// Two bots alike, one each side, walking the same way: their steps fall
// apart, not together.
TEST_F(SoundTest, TwoBotsDoNotStepInLockstep)
{
    setEnvironment("TARNWICK_SOUND_ONLY=steps");
    writeFile("level.txt",
              levelText({"LEVEL_WIDTH 24", "LEVEL_HEIGHT 24", "PLAYER_STARTING_ORIENTATION 12 1 N",
                         "NPC_STARTING_ORIENTATION 2 6 S", "NPC_STARTING_ORIENTATION 22 6 S", "DOT 12 23"}));
    launch();
    waitUntilPlaying();
    waitForSound(2 * static_cast<size_t>(RATE));
    const Wav wav = quitAndListen();
    ASSERT_GT(wav.seconds(), 1.5);
    const double alike = correlation(loudness(wav.left), loudness(wav.right));
    std::printf("[ figure ] two bots: loudness correlation %.2f\n", alike);
    EXPECT_LT(alike, 0.7);
}

// Started silent, the game opens no device, so the wave writer never makes
// its file, and nothing lands in the home; M brings the sound.
TEST_F(SoundTest, StartedSilentHoldsNoDeviceUntilM)
{
    const fs::path home = fs::path(workDir()) / "home";
    fs::create_directory(home);
    setEnvironment("HOME=" + home.string());
    setEnvironment("TARNWICK_SOUND=0");
    writeFile("level.txt", botLevel);
    launch();
    waitUntilPlaying();
    // The bot coming on shows the game has ticked a while.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(waitForPictureOtherThan(grab()));
    }
    EXPECT_FALSE(fs::exists(wavPath)) << "a device was opened";
    EXPECT_TRUE(fs::is_empty(home));
    type("m");
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!fs::exists(wavPath) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(fs::exists(wavPath)) << "M opens the device";
    waitForSound(RATE / 2);
    type("Escape");
    ProcessResult result = finish();
    EXPECT_EQ("", result.err);
}

// In the campaign the level's end is not the process's: the last dot's blip
// is heard, and after it the win's tune.
TEST_F(SoundTest, ACampaignWinSoundsTheLastDotThenTheTune)
{
    writeFile("level.txt", threeDots);
    writeFile("list.txt", "level.txt\n");
    setEnvironment("XDG_DATA_HOME=" + workDir());
    setEnvironment("XDG_CONFIG_HOME=" + workDir());
    launch({"--campaign=list.txt"});
    waitUntilPlaying();
    type("Return");
    type("space");
    hold("Up");
    ASSERT_TRUE(waitForOutput("YOU WIN!\n"));
    release("Up");
    waitForSound(RATE);
    type("Escape");
    type("Escape");
    ProcessResult result = finish();
    EXPECT_EQ("", result.err);
    const std::vector<double> loudness = loudnessEvery10ms(readWav(wavPath));
    ASSERT_FALSE(loudness.empty());
    const double loudest = *std::max_element(loudness.begin(), loudness.end());
    // Where each of the four blips starts.
    std::vector<size_t> blips;
    for (size_t i = 1; i < loudness.size(); ++i) {
        if (loudness[i] > loudest / 2 && loudness[i - 1] <= loudest / 2 && (blips.empty() || i > blips.back() + 15)) {
            blips.push_back(i);
        }
        if (blips.size() == 4) {
            break;
        }
    }
    ASSERT_EQ(4u, blips.size()) << "four dots, four blips";
    double tune = 0.0;
    const size_t from = blips.back() + 12;
    for (size_t i = from; i < from + 40 && i < loudness.size(); ++i) {
        tune += loudness[i] / 40;
    }
    EXPECT_GT(tune, loudest / 5) << "no tune after the last blip";
}

// Milliseconds from the first sound after the longest silence to where it
// first reaches 90 % of the most it reaches in the 20 ms after.
double attackAfterSilenceMs(const Wav& wav, size_t* onsetOut = nullptr)
{
    size_t bestStart = 0;
    size_t bestLength = 0;
    size_t run = 0;
    for (size_t i = 0; i < wav.left.size(); ++i) {
        run = wav.left[i] == 0 && wav.right[i] == 0 ? run + 1 : 0;
        if (run > bestLength) {
            bestLength = run;
            bestStart = i + 1 - run;
        }
    }
    const size_t onset = bestStart + bestLength;
    if (onsetOut != nullptr) {
        *onsetOut = onset;
    }
    const auto level = [&](size_t i) {
        return std::max(std::abs(static_cast<int>(wav.left[i])), std::abs(static_cast<int>(wav.right[i])));
    };
    const size_t end = std::min(wav.left.size(), onset + RATE / 50);
    int most = 0;
    for (size_t i = onset; i < end; ++i) {
        most = std::max(most, level(i));
    }
    for (size_t i = onset; i < end; ++i) {
        if (level(i) >= most * 9 / 10) {
            return (i - onset) * 1000.0 / RATE;
        }
    }
    return 0.0;
}

struct ResumeCase {
    const char* name;
    const char* parts;  // what is heard
    const char* key;    // stops the sound and lets it go on
};

void PrintTo(const ResumeCase& c, std::ostream* out)
{
    *out << c.name;
}

class SoundResumeTest : public SoundTest, public ::testing::WithParamInterface<ResumeCase> {};

// A heap of dots owes a blip a tick for seconds; stopped in the middle,
// the game goes on with a blip at its first tick. Whatever the device's
// mix (here a short one, 64 samples), that blip and all else fade in.
TEST_P(SoundResumeTest, WhatStartsAtTheResumeFadesIn)
{
    const ResumeCase& c = GetParam();
    if (*c.parts != '\0') {
        setEnvironment(std::string("TARNWICK_SOUND_ONLY=") + c.parts);
    }
    std::ofstream(fs::path(workDir()) / "alsoft.conf", std::ios::app) << "[general]\nperiod_size=64\n";
    std::vector<std::string> lines = {"LEVEL_WIDTH 10", "LEVEL_HEIGHT 12", "PLAYER_STARTING_ORIENTATION 5 1 N",
                                      "DOT 5 11", "NPC_STARTING_ORIENTATION 1 10 S"};
    for (int i = 0; i < 300; ++i) {
        lines.push_back("DOT 5 " + std::to_string(2.2 + 0.001 * i));
    }
    writeFile("level.txt", levelText(lines));
    launch();
    waitUntilPlaying();
    type("i");
    hold("Up");
    waitForSound(2 * static_cast<size_t>(RATE));
    release("Up");
    type(c.key);
    waitForSound(RATE);
    type(c.key);
    waitForSound(RATE / 2);
    const Wav wav = quitAndListen();
    size_t onset = 0;
    const double attack = attackAfterSilenceMs(wav, &onset);
    std::printf("[ figure ] %s: the resume rises in %.1f ms\n", c.name, attack);
    ASSERT_GT(onset, static_cast<size_t>(RATE)) << "the stop is heard";
    ASSERT_LT(onset + RATE / 4, wav.left.size()) << "and the sound after it";
    EXPECT_GE(attack, 2.0);
}

INSTANTIATE_TEST_SUITE_P(EveryStop, SoundResumeTest,
                         ::testing::Values(ResumeCase{"blip_after_pause", "blips", "space"},
                                           ResumeCase{"all_after_pause", "", "space"},
                                           ResumeCase{"blip_after_mute", "blips", "m"}),
                         [](const ::testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

// The level of the sound every 50 ms, as amplitude over the 200 ms from
// there: the sea's noise is low, and a shorter stretch of it wavers.
std::vector<double> levelEvery50ms(const Wav& wav)
{
    const size_t step = RATE / 20;
    const size_t window = 4 * step;
    std::vector<double> levels;
    for (size_t start = 0; start + window <= wav.left.size(); start += step) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i) {
            sum += static_cast<double>(wav.left[i]) * wav.left[i] + static_cast<double>(wav.right[i]) * wav.right[i];
        }
        levels.push_back(std::sqrt(sum / window));
    }
    return levels;
}

// How long a change of level at sample `at` takes, from its steepest
// tenth of a second: the seconds the whole change would take at that pace.
// The levels before and after are taken over half a second each side (the
// after from a second on); the sea's own swells are slow beside a fade.
double changeSeconds(const Wav& wav, size_t at)
{
    const std::vector<double> level = levelEvery50ms(wav);
    const size_t mark = at / (RATE / 20);
    const auto mean = [&](size_t first, size_t end) {
        double sum = 0.0;
        for (size_t i = first; i < end && i < level.size(); ++i) {
            sum += level[i] / static_cast<double>(end - first);
        }
        return sum;
    };
    const double before = mark >= 10 ? mean(mark - 10, mark) : 0.0;
    const double change = std::fabs(mean(mark + 20, mark + 30) - before);
    double steepest = 0.0;
    for (size_t i = mark > 4 ? mark - 4 : 0; i + 2 < mark + 24 && i + 2 < level.size(); ++i) {
        steepest = std::max(steepest, std::fabs(level[i + 2] - level[i]));
    }
    return steepest > 0.0 ? 0.1 * change / steepest : 0.0;
}

// The campaign of a level won by walking on and one lost by it, played
// through: the level select, the first card, the win and its card, the loss.
// Where in the sound each screen began.
class SoundCampaignTest : public SoundTest {
protected:
    struct Marks {
        size_t select = 0;
        size_t card = 0;
        size_t play = 0;
        size_t won = 0;
        size_t next = 0;
        size_t lost = 0;
        size_t quit = 0;
    };

    size_t heard() const
    {
        const uintmax_t bytes = fs::exists(wavPath) ? fs::file_size(wavPath) : 0;
        return bytes > 4 * WAV_HEADER ? static_cast<size_t>(bytes / 4 - WAV_HEADER) : 0;
    }

    Marks playTheCampaign()
    {
        writeFile("walk.txt",
                  levelText({"LEVEL_WIDTH 10", "LEVEL_HEIGHT 22", "PLAYER_STARTING_ORIENTATION 5 1 N", "DOT 5 18"}));
        writeFile("gauntlet.txt", gauntletLevel());
        writeFile("list.txt", "walk.txt  The Walk\ngauntlet.txt  The Gauntlet\n");
        setEnvironment("XDG_DATA_HOME=" + workDir());
        setEnvironment("XDG_CONFIG_HOME=" + workDir());
        launch({"--campaign=list.txt"});
        waitUntilPlaying();
        Marks marks;
        marks.select = heard();
        waitForSound(2 * static_cast<size_t>(RATE));
        type("Return");
        EXPECT_TRUE(waitForOutput("Level 1 of 2: The Walk\n"));
        marks.card = heard();
        waitForSound(2 * static_cast<size_t>(RATE));
        type("space");
        marks.play = heard();
        hold("Up");
        EXPECT_TRUE(waitForOutput("YOU WIN!\n"));
        marks.won = heard();
        release("Up");
        waitForSound(3 * static_cast<size_t>(RATE));
        // On to the next level's card, and into it.
        type("space");
        marks.next = heard();
        EXPECT_TRUE(waitForOutput("Level 2 of 2: The Gauntlet\n"));
        type("space");
        hold("Up");
        EXPECT_TRUE(waitForOutput("YOU LOSE!\n"));
        marks.lost = heard();
        release("Up");
        waitForSound(2 * static_cast<size_t>(RATE));
        marks.quit = heard();
        type("Escape");
        type("Escape");
        const ProcessResult result = finish();
        EXPECT_EQ(0, result.exitStatus);
        EXPECT_EQ("", result.err);
        return marks;
    }

    Wav hearABotComing(const std::string& parts);

    Loudness loudnessOf(const Wav& wav, size_t from, size_t to) const
    {
        return Loudness::ofWav(wav.slice(from, to), (fs::path(workDir()) / "part.wav").string());
    }
};

// The sea plays on the level select and the cards, quieter than in play,
// and every change of its level is a fade of half a second or more: in at
// the start, up as a level starts, down at its end.
TEST_F(SoundCampaignTest, TheSeaIsQuietlyOnTheScreensAndFadesEveryChange)
{
    setEnvironment("TARNWICK_SOUND_ONLY=sea");
    const Marks m = playTheCampaign();
    const Wav wav = readWav(wavPath);
    ASSERT_GT(wav.left.size(), m.quit - RATE / 2);
    const Loudness select = loudnessOf(wav, m.select + RATE, m.card);
    const Loudness card = loudnessOf(wav, m.card + RATE, m.play);
    const Loudness play = loudnessOf(wav, m.play + RATE, m.won);
    const Loudness winCard = loudnessOf(wav, m.won + SECOND, m.won + 3 * SECOND);
    std::printf("[ figure ] the sea: level select %.1f, card %.1f, play %.1f, card after the win %.1f LUFS\n",
                select.integrated, card.integrated, play.integrated, winCard.integrated);
    for (const Loudness& screen : {select, card, winCard}) {
        EXPECT_GE(screen.integrated, -40.0) << "the sea is there";
        EXPECT_LE(screen.integrated, play.integrated - 3.0) << "and quieter than in play";
    }
    size_t first = 0;
    while (first < wav.left.size() && wav.left[first] == 0 && wav.right[first] == 0) {
        ++first;
    }
    // From silence, the whole rise is the fade.
    const std::vector<double> level = levelEvery50ms(wav.slice(first, first + 2 * SECOND));
    ASSERT_EQ(37u, level.size());
    const double held = *std::max_element(level.begin() + 20, level.end());
    const auto reach = [&](double share) {
        return static_cast<size_t>(
            std::find_if(level.begin(), level.end(), [&](double l) { return l >= share * held; }) - level.begin());
    };
    const double inSeconds = static_cast<double>(reach(0.9) - reach(0.1)) / 20.0;
    const double upSeconds = changeSeconds(wav, m.play);
    const double downSeconds = changeSeconds(wav, m.won);
    std::printf(
        "[ figure ] the sea fades in over %.2f s (a tenth to nine tenths), up over %.2f s, down over %.2f s "
        "(at their steepest)\n",
        inSeconds, upSeconds, downSeconds);
    // Half a second, less what the sea's own swells may take off or add to
    // its pace; a cut of 40 ms reads 0, 0.26 and 0.15 s.
    EXPECT_GE(inSeconds, 0.35);
    EXPECT_GE(upSeconds, 0.35);
    EXPECT_GE(downSeconds, 0.35);
}

// The strongest pitch from 150 Hz to 2 kHz in the samples (left and right
// together), to 5 Hz.
double strongestPitch(const Wav& wav)
{
    double best = 0.0;
    double bestHz = 0.0;
    for (int step = 0; step <= 370; ++step) {
        const double hz = 150.0 + 5.0 * step;
        double re = 0.0;
        double im = 0.0;
        for (size_t i = 0; i < wav.left.size(); ++i) {
            const double angle = 2.0 * M_PI * hz * static_cast<double>(i) / RATE;
            const double v = static_cast<double>(wav.left[i]) + wav.right[i];
            re += v * std::cos(angle);
            im += v * std::sin(angle);
        }
        if (std::hypot(re, im) > best) {
            best = std::hypot(re, im);
            bestHz = hz;
        }
    }
    return bestHz;
}

// A level won is a phrase of one to three seconds that comes to rest on a
// held note, louder than being caught.
TEST_F(SoundCampaignTest, TheWinIsAPhraseEndingOnAHeldNoteLouderThanTheCatch)
{
    setEnvironment("TARNWICK_SOUND_ONLY=endings");
    const Marks m = playTheCampaign();
    const Wav wav = readWav(wavPath);
    ASSERT_GT(wav.left.size(), m.quit - RATE / 2);
    size_t first = m.won;
    while (first < m.next && wav.left[first] == 0 && wav.right[first] == 0) {
        ++first;
    }
    size_t last = m.next;
    while (last > first && wav.left[last - 1] == 0 && wav.right[last - 1] == 0) {
        --last;
    }
    const double seconds = static_cast<double>(last - first) / RATE;
    // The held note: the same pitch leads every tenth of a second of the
    // last 0.6 s before the tune's final fall.
    std::vector<double> pitches;
    for (size_t end = last - RATE / 5; pitches.size() < 6; end -= RATE / 10) {
        pitches.push_back(strongestPitch(wav.slice(end - RATE / 10, end)));
    }
    const double held = pitches.front();
    const double opening = strongestPitch(wav.slice(first, first + RATE / 10));
    const Loudness tune = loudnessOf(wav, first, last);
    const Loudness caught = loudnessOf(wav, m.lost, m.quit);
    std::printf("[ figure ] the win: %.2f s, opens at %.0f Hz, held at %.0f Hz, %.1f LUFS against the catch's %.1f\n",
                seconds, opening, held, tune.integrated, caught.integrated);
    EXPECT_GE(seconds, 1.0);
    EXPECT_LE(seconds, 3.0);
    for (double pitch : pitches) {
        EXPECT_NEAR(held, pitch, 0.01 * held) << "a note held to the end";
    }
    EXPECT_GT(std::fabs(opening - held), 0.05 * held) << "a phrase, not one note";
    ASSERT_TRUE(tune.measured && caught.measured);
    EXPECT_GE(tune.integrated, caught.integrated + 2.0);
}

// Twelve seconds of a bot far up a long open strip coming straight at a
// player who stands, invincible, with only `parts` heard. Played in the
// campaign, whose ticks follow the clock, so the bot is as near at each
// second on a busy machine.
Wav SoundCampaignTest::hearABotComing(const std::string& parts)
{
    setEnvironment("TARNWICK_SOUND_ONLY=" + parts);
    setEnvironment("XDG_DATA_HOME=" + workDir());
    setEnvironment("XDG_CONFIG_HOME=" + workDir());
    writeFile("strip.txt", levelText({"LEVEL_WIDTH 12", "LEVEL_HEIGHT 30", "PLAYER_STARTING_ORIENTATION 6 1 N",
                                      "NPC_STARTING_ORIENTATION 6 28 S", "DOT 1 20"}));
    writeFile("list.txt", "strip.txt  The Strip\n");
    launch({"--campaign=list.txt"});
    waitUntilPlaying();
    type("Return");
    EXPECT_TRUE(waitForOutput("Level 1 of 1: The Strip\n"));
    type("space");
    type("i");
    const size_t start = heard();
    waitForSound(12 * SECOND);
    // Paused, back to the level select, goodbye.
    type("Escape");
    type("Escape");
    type("Escape");
    const ProcessResult result = finish();
    EXPECT_FALSE(result.timedOut) << "the game did not quit";
    EXPECT_EQ("", result.err);
    return readWav(wavPath).slice(start, start + 12 * SECOND);
}

// A far bot is felt, a near one is a warning: its steps grow as it nears,
// and at the player's heels they are heard over the sea.
TEST_F(SoundCampaignTest, ABotsStepsGrowLouderAsItNears)
{
    const Wav steps = hearABotComing("steps");
    ASSERT_GT(steps.seconds(), 11.0);
    // Far: the first two seconds of its walk; near: the last two.
    const Loudness far = loudnessOf(steps, SECOND, 3 * SECOND);
    const Loudness middle = loudnessOf(steps, 5 * SECOND, 7 * SECOND);
    const Loudness near = loudnessOf(steps, 9 * SECOND, 11 * SECOND);
    TearDown();
    SetUp();
    const Wav sea = hearABotComing("sea");
    ASSERT_GT(sea.seconds(), 11.0);
    const Loudness seaNear = loudnessOf(sea, 9 * SECOND, 11 * SECOND);
    std::printf(
        "[ figure ] a bot coming: far %.1f, half way %.1f, near %.1f LUFS; near peak %.1f dBFS; the sea %.1f LUFS\n",
        far.integrated, middle.integrated, near.integrated, near.samplePeak, seaNear.integrated);
    ASSERT_TRUE(far.measured && middle.measured && near.measured && seaNear.measured);
    EXPECT_GT(far.integrated, -70.0) << "a far bot is heard";
    // Louder at each stage, and much louder in all; the last stage's step
    // is the smallest and shrinks where the bot's path is slowed (the
    // sanitizers' build drops ticks behind slow frames).
    EXPECT_GT(middle.integrated, far.integrated + 2.0);
    EXPECT_GT(near.integrated, middle.integrated + 1.0);
    EXPECT_GE(near.integrated, far.integrated + 10.0);
    // The sea does not cover a bot about to catch the player.
    EXPECT_GE(near.integrated, seaNear.integrated - 3.0) << "a near bot is heard over the sea";
}
}  // namespace
