#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameTest.h"

namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;

const int RATE = 44100;
const size_t WAV_HEADER = 68 / 4;  // the wave writer's header, in stereo samples

// A 16-bit stereo WAV as OpenAL Soft's wave writer leaves it; its sizes
// may be unset when the writer was cut short, so the data runs to the end.
struct Wav {
    std::vector<int16_t> left;
    std::vector<int16_t> right;
    double seconds() const { return static_cast<double>(left.size()) / RATE; }
};

uint32_t le32(const std::string& b, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

Wav readWav(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav wav;
    EXPECT_GE(bytes.size(), 12u);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        ADD_FAILURE() << path << " is not a WAV file";
        return wav;
    }
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = le32(bytes, at + 4);
        if (id == "fmt ") {
            const int channels = static_cast<unsigned char>(bytes[at + 10]);
            const uint32_t rate = le32(bytes, at + 12);
            const int bits = static_cast<unsigned char>(bytes[at + 22]);
            EXPECT_EQ(2, channels);
            EXPECT_EQ(static_cast<uint32_t>(RATE), rate);
            EXPECT_EQ(16, bits);
        } else if (id == "data") {
            const size_t end = std::min<size_t>(bytes.size(), at + 8 + static_cast<size_t>(size));
            for (size_t i = at + 8; i + 4 <= end; i += 4) {
                int16_t l = 0;
                int16_t r = 0;
                std::memcpy(&l, bytes.data() + i, 2);
                std::memcpy(&r, bytes.data() + i + 2, 2);
                wav.left.push_back(l);
                wav.right.push_back(r);
            }
            return wav;
        }
        at += 8 + size + (size & 1);
    }
    ADD_FAILURE() << path << " has no data";
    return wav;
}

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

double rms(const std::vector<int16_t>& samples)
{
    double sum = 0.0;
    for (int16_t s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

// Three dots on the player's way north; the fourth, at the end of it, wins
// the game, which ends before its own blip is heard.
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
        writeFile("alsoft.conf", "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\n"
                                 "frequency=44100\nhrtf=false\ndither=false\n[wave]\nfile=" +
                                     wavPath.string() + "\n");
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

TEST_F(SoundTest, ThreeDotsEatenAreThreeBlips)
{
    walkOverTheDots();
    const Wav wav = readWav(wavPath);
    ASSERT_GT(wav.seconds(), 0.5);
    EXPECT_EQ(3, countBlips(wav));
    EXPECT_GT(rms(wav.left), 10.0) << "the sea is heard";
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

TEST_F(SoundTest, StartedSilentTheWholeGameIsSilent)
{
    setEnvironment("TARNWICK_SOUND=0");
    walkOverTheDots();
    const Wav wav = readWav(wavPath);
    ASSERT_GT(wav.seconds(), 0.5);
    EXPECT_TRUE(silentBetween(wav, 0, wav.left.size()));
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
    type("Escape");
    ProcessResult result = finish();
    EXPECT_EQ("", result.err);
    const Wav wav = readWav(wavPath);
    ASSERT_GT(wav.left.size(), resumed + RATE / 2);
    EXPECT_TRUE(silentBetween(wav, paused, resumed)) << "paused from " << paused << " to " << resumed;
    EXPECT_FALSE(silentBetween(wav, resumed + RATE / 2, wav.left.size())) << "going on again";
}

// Facing north, a bot written west of the player is drawn on the left of
// the picture, so it is heard louder on the left.
TEST_F(SoundTest, BotOnTheLeftIsLouderOnTheLeft)
{
    writeFile("level.txt", botLevel);
    launch();
    waitUntilPlaying();
    waitForSound(RATE);
    type("Escape");
    ProcessResult result = finish();
    EXPECT_EQ("", result.err);
    const Wav wav = readWav(wavPath);
    ASSERT_GT(wav.seconds(), 0.5);
    EXPECT_GT(rms(wav.left), 1.5 * rms(wav.right)) << "left " << rms(wav.left) << ", right " << rms(wav.right);
}

// In the campaign the level's end is not the process's: the last dot's blip
// is heard, and after it the win's tune, all half a second of it.
TEST_F(SoundTest, ACampaignWinSoundsTheLastDotThenTheTune)
{
    writeFile("level.txt", threeDots);
    writeFile("list.txt", "level.txt\n");
    setEnvironment("XDG_DATA_HOME=" + workDir());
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
        if (loudness[i] > loudest / 2 && loudness[i - 1] <= loudest / 2 &&
            (blips.empty() || i > blips.back() + 15)) {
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
}  // namespace
