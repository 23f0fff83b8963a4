#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/GameTest.h"

namespace {

// No bots, and the one dot lies off the player's straight path: nothing ends
// this game but Escape.
const std::string quiet = levelText({
    "LEVEL_WIDTH 10",
    "LEVEL_HEIGHT 10",
    "PLAYER_STARTING_ORIENTATION 5 8 N",
    "DOT 0.5 0.5",
});

struct KeysCase {
    const char* name;
    std::vector<std::string> keys;  // keysym names, typed in order, then Escape
    std::string out;                // everything printed before the farewell
};

void PrintTo(const KeysCase& c, std::ostream* os)
{
    *os << c.name;
}

class Keys : public GameTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(Keys, PrintTheirLinesAndEscapeSaysGoodbye)
{
    const KeysCase& c = GetParam();
    writeFile("level.txt", quiet);
    launch();
    waitUntilPlaying();
    for (const std::string& key : c.keys) {
        type(key);
    }
    // Keys arrive in order; the farewell shows every earlier key was handled.
    type("Escape");
    ProcessResult result = finish();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ(c.out + "Thanks for playing.\n", result.out);
}

const std::vector<std::string> ninePluses(9, "plus");

INSTANTIATE_TEST_SUITE_P(
    Game, Keys,
    ::testing::Values(
        KeysCase{"EscapeAlone", {}, ""}, KeysCase{"EscapeWhilePaused", {"space"}, ""},
        KeysCase{"SpeedUpStopsAtTwenty", ninePluses,
                 "Game speed up (55 FPS)\nGame speed up (50 FPS)\nGame speed up (45 FPS)\n"
                 "Game speed up (40 FPS)\nGame speed up (35 FPS)\nGame speed up (30 FPS)\n"
                 "Game speed up (25 FPS)\nGame speed up (20 FPS)\nGame speed up (20 FPS)\n"},
        KeysCase{"SpeedDownAtTheStartStaysAtSixty", {"minus"}, "Game speed down (60 FPS)\n"},
        KeysCase{"EqualsAndUnderscoreToo",
                 {"equal", "equal", "underscore"},
                 "Game speed up (55 FPS)\nGame speed up (50 FPS)\nGame speed down (55 FPS)\n"},
        KeysCase{"SpeedKeysWhilePaused",
                 {"space", "plus", "space", "minus"},
                 "Game speed up (55 FPS)\nGame speed down (60 FPS)\n"},
        KeysCase{"InvincibilityBothCases", {"i", "I", "I"}, "Invincibility ON\nInvincibility OFF\nInvincibility ON\n"},
        KeysCase{
            "OtherKeysDoNothing", {"q", "w", "1", "Return", "Tab", "period", "BackSpace", "F1", "Home", "y", "Y"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The quiet level's idle picture holds still (nothing bobs or spins in
// view), so each camera key shows, and its opposite restores the very same
// picture. Unbound keys typed first must leave the camera alone.
TEST_F(GameTest, CameraKeysMoveTheViewAndTheirOppositesBringItBack)
{
    writeFile("level.txt", quiet);
    launch();
    waitUntilPlaying();
    std::string start = waitForSteadyPicture();
    ASSERT_FALSE(start.empty()) << "the picture never settled";
    for (const char* key : {"q", "c", "d", "w", "1"}) {
        type(key);
    }
    const std::pair<const char*, const char*> opposites[] = {{"x", "z"}, {"z", "x"}, {"s", "a"},
                                                             {"a", "s"}, {"X", "Z"}, {"S", "A"}};
    for (const auto& [key, opposite] : opposites) {
        type(key);
        ASSERT_TRUE(waitForPictureOtherThan(start)) << key << " left the view as it was";
        type(opposite);
        ASSERT_TRUE(waitForPicture(start)) << opposite << " did not undo " << key;
    }
    type("Escape");
    ProcessResult result = finish();
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("Thanks for playing.\n", result.out);
}

}  // namespace
