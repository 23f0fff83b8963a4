#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameTest.h"

namespace {
using namespace std::chrono_literals;

// A line of dots straight ahead of the player and nothing else: Up held is
// the whole game, whatever the pace of the frames.
const std::string straightWalk = levelText({
    "LEVEL_WIDTH 10",
    "LEVEL_HEIGHT 10",
    "PLAYER_STARTING_ORIENTATION 5 1 N",
    "DOT_LINE 5 3 5 6",
});

TEST_F(GameTest, WalkingIntoTheLastDotWins)
{
    writeFile("level.txt", straightWalk);
    launch();
    waitUntilPlaying();
    hold("Up");
    ProcessResult result = finish();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("YOU WIN!\n", result.out);
}

TEST_F(GameTest, ABotTouchingThePlayerLoses)
{
    writeFile("level.txt", levelText({
                               "LEVEL_WIDTH 10",
                               "LEVEL_HEIGHT 10",
                               "PLAYER_STARTING_ORIENTATION 5 5 N",
                               "NPC_STARTING_ORIENTATION 5 5.5 S",
                               "DOT 1 1",
                           }));
    launch();
    ProcessResult result = finish();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("YOU LOSE!\n", result.out);
}

struct GauntletCase {
    const char* name;
    std::vector<std::string> keys;   // typed before Up, each awaited
    std::vector<std::string> lines;  // what each key prints
    std::string outcome;
};

void PrintTo(const GauntletCase& c, std::ostream* os)
{
    *os << c.name;
}

class Gauntlet : public GameTest, public ::testing::WithParamInterface<GauntletCase> {};

TEST_P(Gauntlet, PassingTheBotEndsAsInvincibilityDecides)
{
    const GauntletCase& c = GetParam();
    writeFile("level.txt", gauntletLevel());
    launch();
    waitUntilPlaying();
    std::string expected;
    for (size_t i = 0; i < c.keys.size(); ++i) {
        type(c.keys[i]);
        expected += c.lines[i] + "\n";
        ASSERT_TRUE(waitForOutput(expected)) << out();
    }
    hold("Up");
    ProcessResult result = finish();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ(expected + c.outcome, result.out);
}

INSTANTIATE_TEST_SUITE_P(Game, Gauntlet,
                         ::testing::Values(GauntletCase{"Unprotected", {}, {}, "YOU LOSE!\n"},
                                           // The game goes on after the bot touched the player, up to the dot.
                                           GauntletCase{"Invincible", {"i"}, {"Invincibility ON"}, "YOU WIN!\n"},
                                           GauntletCase{"InvincibleNoMore",
                                                        {"I", "i"},
                                                        {"Invincibility ON", "Invincibility OFF"},
                                                        "YOU LOSE!\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, SpaceFreezesTheWindowAndTheGameUntilPressedAgain)
{
    writeFile("level.txt", straightWalk);
    launch();
    waitUntilPlaying();
    type("space");
    // Held while paused: remembered, but nothing moves.
    hold("Up");
    std::string frozen = waitForSteadyPicture();
    ASSERT_FALSE(frozen.empty()) << "the picture never settled";
    // Watched for a while: without the pause the player would reach the dots
    // well within this time.
    auto until = std::chrono::steady_clock::now() + 3s;
    int changes = 0;
    while (std::chrono::steady_clock::now() < until) {
        ASSERT_TRUE(game->poll()) << "the game ended while paused: " << out();
        changes += grab() != frozen;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(0, changes);
    EXPECT_EQ("", out());

    type("space");
    ProcessResult result = finish();
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("YOU WIN!\n", result.out);
}

}  // namespace
