#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameTest.h"
#include "support/Loudness.h"
#include "support/WaveFile.h"

// The mix as a player hears it for a long while: each scene played through
// OpenAL Soft's wave writer, whole or one part alone, and measured.
namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;
const int RATE = WaveFile::RATE;
const uintmax_t WAV_HEADER_BYTES = 68;                // the wave writer's header
const size_t PLAYED = 4 * static_cast<size_t>(RATE);  // each scene's play, heard

// A long corridor of dots ahead of the player, and what else the scene has.
std::string corridor(const std::vector<std::string>& more)
{
    std::vector<std::string> lines = {"LEVEL_WIDTH 16", "LEVEL_HEIGHT 44", "PLAYER_STARTING_ORIENTATION 8 1 N"};
    for (int y = 3; y <= 42; ++y) {
        lines.push_back("DOT 8 " + std::to_string(y));
    }
    lines.insert(lines.end(), more.begin(), more.end());
    return levelText(lines);
}

std::vector<std::string> eightBots()
{
    return {"NPC_STARTING_ORIENTATION 3 6 E",   "NPC_STARTING_ORIENTATION 13 6 W", "NPC_STARTING_ORIENTATION 4 12 S",
            "NPC_STARTING_ORIENTATION 12 12 S", "NPC_STARTING_ORIENTATION 3 16 E", "NPC_STARTING_ORIENTATION 13 16 W",
            "NPC_STARTING_ORIENTATION 5 3 N",   "NPC_STARTING_ORIENTATION 11 3 N"};
}

struct Scene {
    const char* name;
    std::vector<std::string> level;  // what the corridor holds besides its dots
    bool walks = true;               // the player walks the corridor; else stands
    const char* ends = nullptr;      // for a card: the line the level ends with,
                                     // walked to from the card, not invincible
    int levels = 1;                  // in the campaign, the level played first
};

// A level won in a few steps.
const std::vector<std::string> SHORT_WIN = {"LEVEL_WIDTH 10", "LEVEL_HEIGHT 10", "PLAYER_STARTING_ORIENTATION 5 1 N",
                                            "DOT 5 3"};

const Scene WALK = {"walking and eating", {"NPC_STARTING_ORIENTATION 4 8 S"}};
const Scene SPEED = {"speed powerup", {"NPC_STARTING_ORIENTATION 4 8 S", "SPEED_POWERUP 8 2.5"}};
const Scene FREEZE = {"freeze powerup", {"NPC_STARTING_ORIENTATION 4 8 S", "FREEZE_POWERUP 8 2.5"}};
const Scene FEAR = {"fear powerup", {"NPC_STARTING_ORIENTATION 4 8 S", "FEAR_POWERUP 8 2.5"}};
const Scene EIGHT = {"a crowd of eight", eightBots()};
const Scene TWO = {"two bots", {"NPC_STARTING_ORIENTATION 3 6 E", "NPC_STARTING_ORIENTATION 13 6 W"}};
const Scene NO_BOTS = {"no bots", {}};
const Scene WON_CARD = {"the card after a win", SHORT_WIN, true, "YOU WIN!\n", 2};
const Scene LAST_CARD = {"the card after the campaign", SHORT_WIN, true, "YOU WIN!\n", 1};
// The bot waits round the corner.
const Scene LOST_CARD = {"the card after a loss", gauntletLines(), true, "YOU LOSE!\n", 1};

void PrintTo(const Scene& scene, std::ostream* out)
{
    *out << scene.name;
}

class MixTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        wavPath = fs::path(workDir()) / "sound.wav";
        writeFile("alsoft.conf", waveWriterConfig(wavPath));
        setEnvironment("ALSOFT_CONF=" + (fs::path(workDir()) / "alsoft.conf").string());
    }

    // Stereo samples the wave writer has written so far.
    size_t written() const
    {
        const uintmax_t bytes = fs::exists(wavPath) ? fs::file_size(wavPath) : 0;
        return bytes > WAV_HEADER_BYTES ? static_cast<size_t>((bytes - WAV_HEADER_BYTES) / 4) : 0;
    }

    // Waits until this many more samples are written, however slowly the
    // machine runs.
    void waitForSound(size_t samples)
    {
        const size_t start = written();
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline && game->poll() && written() < start + samples) {
            std::this_thread::sleep_for(20ms);
        }
    }

    // Plays a scene for four seconds, invincible, with only `parts` heard
    // ("" for all), and quits; returns what was heard of the play alone.
    // It is played as the campaign's level, whose ticks follow the clock:
    // the same four seconds hold the same play on a busy machine, where
    // the single-level game falls behind. A card's scene is the four
    // seconds from the level's end.
    Wav play(const Scene& scene, const std::string& parts)
    {
        // Empty is every part: this one stands over any set before.
        setEnvironment("TARNWICK_SOUND_ONLY=" + parts);
        setEnvironment("XDG_DATA_HOME=" + workDir());
        // The campaign's own settings, not the last player's.
        setEnvironment("XDG_CONFIG_HOME=" + workDir());
        if (scene.ends == nullptr) {
            writeFile("level.txt", corridor(scene.level));
        } else {
            writeFile("level.txt", levelText(scene.level));
        }
        writeFile("list.txt", scene.levels == 1 ? "level.txt  The Corridor\n"
                                                : "level.txt  The Corridor\nlevel.txt  The Corridor Again\n");
        launch({"--campaign=list.txt"});
        waitUntilPlaying();
        type("Return");
        EXPECT_TRUE(waitForOutput("Level 1 of " + std::to_string(scene.levels) + ": The Corridor\n"));
        // The card is read while the sea comes in.
        waitForSound(3 * static_cast<size_t>(RATE) / 2);
        type("space");
        if (scene.ends == nullptr) {
            type("i");
        }
        if (scene.walks) {
            hold("Up");
        }
        if (scene.ends != nullptr) {
            EXPECT_TRUE(waitForOutput(scene.ends));
        }
        const size_t from = written();
        waitForSound(PLAYED);
        const size_t to = written();
        if (scene.walks) {
            release("Up");
        }
        // Back to the level select (in play, through the paused screen),
        // and goodbye.
        type("Escape");
        if (scene.ends == nullptr) {
            type("Escape");
        }
        type("Escape");
        const ProcessResult result = finish();
        EXPECT_FALSE(result.timedOut) << "the game did not quit";
        EXPECT_EQ("", result.err);
        const Wav all = readWav(wavPath);
        EXPECT_GE(all.left.size(), to);
        Wav played = all.slice(from, to);
        measured = Loudness::ofWav(played, (fs::path(workDir()) / "played.wav").string());
        return played;
    }

    // The last play's loudness.
    Loudness measure() const { return measured; }

    fs::path wavPath;
    Loudness measured;
};

void report(const char* scene, const char* part, const Loudness& l)
{
    std::printf("[ figure ] %s, %s: integrated %.1f LUFS, peak %.1f dBFS, true peak %.1f dBTP\n", scene, part,
                l.integrated, l.samplePeak, l.truePeak);
}

class WholeMix : public MixTest, public ::testing::WithParamInterface<Scene> {};

// However the game is played, the mix sits where a player leaves the volume
// alone, and nothing reaches full scale.
TEST_P(WholeMix, IsBetweenMinus23AndMinus18LufsWithHeadroom)
{
    play(GetParam(), "");
    const Loudness whole = measure();
    ASSERT_TRUE(whole.measured);
    report(GetParam().name, "whole", whole);
    EXPECT_GE(whole.integrated, -23.0);
    EXPECT_LE(whole.integrated, -18.0);
    EXPECT_LE(whole.truePeak, -1.0);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, WholeMix,
                         ::testing::Values(WALK, SPEED, FREEZE, FEAR, EIGHT, NO_BOTS, WON_CARD, LAST_CARD, LOST_CARD),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(MixTest, StepsUnderTheBlipsInPeakAndLoudness)
{
    play(WALK, "steps");
    const Loudness steps = measure();
    report(WALK.name, "steps", steps);
    TearDown();
    SetUp();
    play(WALK, "blips");
    const Loudness blips = measure();
    report(WALK.name, "blips", blips);
    ASSERT_TRUE(steps.measured && blips.measured);
    EXPECT_LE(steps.samplePeak, blips.samplePeak - 3.0);
    EXPECT_LE(steps.integrated, blips.integrated - 6.0);
}

// Unrelated sounds add by power: the bus lets eight bots be at least as
// loud as two.
TEST_F(MixTest, EightBotsAreNoQuieterThanTwo)
{
    play(TWO, "steps");
    const Loudness two = measure();
    report(TWO.name, "steps", two);
    TearDown();
    SetUp();
    play(EIGHT, "steps");
    const Loudness eight = measure();
    report(EIGHT.name, "steps", eight);
    ASSERT_TRUE(two.measured && eight.measured);
    EXPECT_GE(eight.integrated, two.integrated - 0.5);
    EXPECT_LE(eight.truePeak, -1.0);
}

// The sea alone carries a level without bots.
TEST_F(MixTest, TheSeaAloneIsBetweenMinus32AndMinus28Lufs)
{
    play(NO_BOTS, "sea");
    const Loudness sea = measure();
    report(NO_BOTS.name, "sea", sea);
    ASSERT_TRUE(sea.measured);
    EXPECT_GE(sea.integrated, -32.0);
    EXPECT_LE(sea.integrated, -28.0);
}

double power(const Wav& wav)
{
    double sum = 0.0;
    for (size_t i = 0; i < wav.left.size(); ++i) {
        sum += static_cast<double>(wav.left[i]) * wav.left[i] + static_cast<double>(wav.right[i]) * wav.right[i];
    }
    return wav.left.empty() ? 0.0 : sum / static_cast<double>(wav.left.size());
}

class PartsOfTheMix : public MixTest, public ::testing::WithParamInterface<Scene> {};

// Each part heard alone, and the whole: unrelated sounds add by power, so
// the parts' powers make up the whole's, none lost and none twice. Each
// part's share of the power is the figure.
TEST_P(PartsOfTheMix, MakeUpTheWhole)
{
    const char* parts[] = {"sea", "steps", "blips", "powerups", "endings", "keys"};
    std::vector<double> powers;
    for (const char* part : parts) {
        const Wav heard = play(GetParam(), part);
        powers.push_back(power(heard));
        report(GetParam().name, part, measure());
        TearDown();
        SetUp();
    }
    const double whole = power(play(GetParam(), ""));
    report(GetParam().name, "whole", measure());
    double sum = 0.0;
    for (double p : powers) {
        sum += p;
    }
    ASSERT_GT(whole, 0.0);
    std::printf("[ figure ] %s, shares of the power:", GetParam().name);
    for (size_t i = 0; i < powers.size(); ++i) {
        std::printf(" %s %.0f %%", parts[i], 100.0 * powers[i] / sum);
    }
    std::printf("; the parts add up to %.2f dB of the whole\n", 10.0 * std::log10(sum / whole));
    EXPECT_NEAR(0.0, 10.0 * std::log10(sum / whole), 1.0);
}

INSTANTIATE_TEST_SUITE_P(SomeScenes, PartsOfTheMix, ::testing::Values(WALK, EIGHT, WON_CARD, LOST_CARD),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });
}  // namespace
