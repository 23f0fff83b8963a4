/*
 * Plays short games through the built executable and judges each by its exit status and printed
 * text, with no look at the picture. Each test writes its own small level; the win is driven by
 * key events sent to the window, while the other two games end without input.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "support/Process.h"
#include "support/XWindowProbe.h"

namespace {
using namespace std::chrono_literals;

// A level 20 wide: the player stands at world (5, 5) facing world x 8.
std::string writeLevel(const std::string& body)
{
    std::string path = makeTempDir() + "/blind.txt";
    std::ofstream(path) << "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 15 5 E\n" << body;
    return path;
}

TEST(PlayBlind, HoldingUpDrivesThePlayerOntoTheLastDotAndWins)
{
    XWindowProbe probe;
    ASSERT_TRUE(probe.connected()) << "needs an X display";
    // File x is mirrored in the world: 20 - 12 puts the dot at world x 8, straight ahead of the
    // player, so no steering is needed.
    ChildProcess game({TARNWICK_EXECUTABLE, writeLevel("DOT 12 5\n")}, TARNWICK_DATA_DIR);
    ASSERT_TRUE(probe.waitForWindow("Tarnwick", 20s)) << game.err();
    // Standing still never reaches the dot.
    ASSERT_TRUE(game.poll()) << game.out();
    // Other windows may share the display: keep the focus and the key on ours.
    for (int attempt = 0; attempt < 300 && game.poll(); ++attempt) {
        probe.focus();
        probe.key("Up", true);
        usleep(200000);
    }
    ProcessResult result = game.wait(5s);
    // Let go even though the game has ended, since the key belongs to the shared display and would
    // stay down after the test.
    probe.key("Up", false);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("YOU WIN!\n", result.out);
}

TEST(PlayBlind, ABotOnThePlayerLosesAtTheFirstTick)
{
    // The bot starts on the player's own spot. The dot at 1 1 is far from both, so the game cannot
    // be won first.
    ProcessResult result = runProcess(
        {TARNWICK_EXECUTABLE, writeLevel("NPC_STARTING_ORIENTATION 15 5 W\nDOT 1 1\n")}, TARNWICK_DATA_DIR, 60s);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("YOU LOSE!\n", result.out);
}

TEST(PlayBlind, ABadLevelEndsWithItsMessageAndMinusOne)
{
    ProcessResult result =
        runProcess({TARNWICK_EXECUTABLE, writeLevel("DOT 1 1\nPALM 2 2\n")}, TARNWICK_DATA_DIR, 60s);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(255, result.exitStatus);
    EXPECT_NE(std::string::npos, result.err.find("Encountered unknown entity PALM while parsing level file "));
    EXPECT_NE(std::string::npos, result.err.find(" at line 5\n"));
    EXPECT_EQ("", result.out);
}

}  // namespace
