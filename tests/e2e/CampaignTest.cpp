#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/GameTest.h"

namespace fs = std::filesystem;

namespace {
using namespace std::chrono_literals;

void writeAt(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Installs the built game (its package's files, not the tools) into a fresh
// prefix and returns that prefix's command.
std::string installGame(std::string& prefix)
{
    prefix = makeTempDir();
    ProcessResult installed = runProcess(
        {TARNWICK_CMAKE, "--install", TARNWICK_BINARY_DIR, "--prefix", prefix, "--component", "game"},
        TARNWICK_BINARY_DIR, 120s);
    EXPECT_EQ(0, installed.exitStatus) << installed.out << installed.err;
    return prefix + "/games/tarnwick";
}

// Stands in for the installed game: says which level it was given and
// whether the heads-up display was asked for, then ends as the next word of
// $PLAN says, counting its runs in $RUNS.
const char* const standIn = R"(#!/bin/sh
runs=$(($(cat "$RUNS" 2>/dev/null || echo 0) + 1))
echo "$runs" > "$RUNS"
echo "game $1 hud=${TARNWICK_HUD-unset}"
case $(echo "$PLAN" | cut -d' ' -f"$runs") in
win) echo "YOU WIN!" ;;
lose) echo "YOU LOSE!" ;;
quit) echo "Thanks for playing." ;;
close) ;;
fail) echo "File $1 could not be opened for reading." >&2; exit 255 ;;
*) echo "run $runs is not in the plan" >&2; exit 9 ;;
esac
)";

struct CampaignCase {
    const char* name;
    std::string list;  // written to $HERE/sub/list.txt; "" for none at all, "-" for the game's own
    std::string plan;  // how each run of the game ends
    std::vector<std::string> env;
    std::string out;  // $HERE stands for the player's folder
    int status;
    std::string err;
};

void PrintTo(const CampaignCase& c, std::ostream* os)
{
    *os << c.name;
}

// The launcher's campaign with a stand-in game: no window, so every way a
// level can end is quick to play.
class CampaignRules : public ::testing::TestWithParam<CampaignCase> {};

TEST_P(CampaignRules, GoesOnRepeatsOrStopsAsTheLevelEnded)
{
    const CampaignCase& c = GetParam();
    std::string prefix;
    std::string launcher = installGame(prefix);
    fs::path game = fs::path(prefix) / "libexec/tarnwick/tarnwick";
    ASSERT_TRUE(fs::is_regular_file(game));
    writeAt(game, standIn);
    fs::permissions(game, fs::perms::owner_all);

    std::string here = makeTempDir();
    writeAt(fs::path(here) / "sub/mine.txt", "a level of the player's\n");
    std::vector<std::string> argv = {"/usr/bin/env", "-u", "TARNWICK_HUD", "-u", "TARNWICK_CAMPAIGN",
                                     "PLAN=" + c.plan, "RUNS=" + here + "/runs"};
    if (c.list != "-") {
        argv.push_back("TARNWICK_CAMPAIGN=sub/list.txt");
    }
    if (!c.list.empty() && c.list != "-") {
        writeAt(fs::path(here) / "sub/list.txt", c.list);
    }
    argv.insert(argv.end(), c.env.begin(), c.env.end());
    argv.push_back(launcher);
    ProcessResult result = runProcess(argv, here);
    std::string out = c.out;
    replaceAll(out, "$HERE", here);
    std::string err = c.err;
    replaceAll(err, "$HERE", here);
    EXPECT_EQ(c.status, result.exitStatus);
    EXPECT_EQ(out, result.out);
    EXPECT_EQ(err, result.err);
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, CampaignRules,
    ::testing::Values(
        // The game's levels go to it by name: it runs in its data folder.
        CampaignCase{"TheGamesOwnListPlaysItsLevelsInOrder", "-", "win lose win quit", {},
                     "Level 1 of 12: l5.txt\ngame l5.txt hud=1\nYOU WIN!\n"
                     "Level 2 of 12: l7.txt\ngame l7.txt hud=1\nYOU LOSE!\n"
                     "Level 2 of 12: l7.txt\ngame l7.txt hud=1\nYOU WIN!\n"
                     "Level 3 of 12: l11.txt\ngame l11.txt hud=1\nThanks for playing.\n",
                     0, ""},
        CampaignCase{"WinsGoOnToTheEnd", "a.txt\nb.txt\n", "win win", {},
                     "Level 1 of 2: a.txt\ngame a.txt hud=1\nYOU WIN!\n"
                     "Level 2 of 2: b.txt\ngame b.txt hud=1\nYOU WIN!\n"
                     "All levels won. Thanks for playing.\n",
                     0, ""},
        CampaignCase{"ALossPlaysTheLevelAgain", "a.txt\nb.txt\n", "win lose lose win", {},
                     "Level 1 of 2: a.txt\ngame a.txt hud=1\nYOU WIN!\n"
                     "Level 2 of 2: b.txt\ngame b.txt hud=1\nYOU LOSE!\n"
                     "Level 2 of 2: b.txt\ngame b.txt hud=1\nYOU LOSE!\n"
                     "Level 2 of 2: b.txt\ngame b.txt hud=1\nYOU WIN!\n"
                     "All levels won. Thanks for playing.\n",
                     0, ""},
        CampaignCase{"EscapeEndsIt", "a.txt\nb.txt\n", "quit", {},
                     "Level 1 of 2: a.txt\ngame a.txt hud=1\nThanks for playing.\n", 0, ""},
        CampaignCase{"AClosedWindowEndsIt", "a.txt\nb.txt\n", "win close", {},
                     "Level 1 of 2: a.txt\ngame a.txt hud=1\nYOU WIN!\nLevel 2 of 2: b.txt\ngame b.txt hud=1\n", 0,
                     ""},
        CampaignCase{"AGameThatCannotStartEndsItWithItsStatus", "a.txt\nb.txt\n", "fail", {},
                     "Level 1 of 2: a.txt\ngame a.txt hud=1\n", 255, "File a.txt could not be opened for reading.\n"},
        CampaignCase{"ThePlayersHudChoiceStands", "a.txt\n", "win", {"TARNWICK_HUD=0"},
                     "Level 1 of 1: a.txt\ngame a.txt hud=0\nYOU WIN!\nAll levels won. Thanks for playing.\n", 0, ""},
        // Beside the list first, then among the game's levels; blank lines,
        // notes, the blanks round a path and a level's name after it are skipped.
        CampaignCase{"FindsLevelsBesideTheListOrInTheGame",
                     "# mine first\n\n  mine.txt  \nl2.txt  The Second One\n/abs/x.txt\tAbsolute\n",
                     "win win quit", {},
                     "Level 1 of 3: mine.txt\ngame $HERE/sub/mine.txt hud=1\nYOU WIN!\n"
                     "Level 2 of 3: l2.txt\ngame l2.txt hud=1\nYOU WIN!\n"
                     "Level 3 of 3: /abs/x.txt\ngame /abs/x.txt hud=1\nThanks for playing.\n",
                     0, ""},
        CampaignCase{"AMissingListIsRefused", "", "", {}, "", 255,
                     "tarnwick: the campaign list sub/list.txt could not be read.\n"},
        CampaignCase{"AListWithoutLevelsIsRefused", "\n# nothing yet\n  \n", "", {}, "", 255,
                     "tarnwick: the campaign list sub/list.txt names no level.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The real game, installed, played through the launcher from a folder of the
// player's.
class Campaign : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        launcher = installGame(prefix);
        here = makeTempDir();
    }

    // TARNWICK_CAMPAIGN reaches the launcher through a second env: the first
    // is the fixture's own.
    void start(const std::string& list)
    {
        std::vector<std::string> args;
        if (!list.empty()) {
            args.push_back("TARNWICK_CAMPAIGN=" + list);
        }
        args.push_back(launcher);
        launchProgram("/usr/bin/env", args, here);
    }

    std::string prefix;
    std::string launcher;
    std::string here;
};

// Lost once, won with invincibility, then left with Escape: each level
// starts a new game, so each is waited for.
TEST_F(Campaign, AWinGoesOnALossRepeatsAndEscapeEndsIt)
{
    writeAt(fs::path(here) / "gauntlet.txt", gauntletLevel());
    writeAt(fs::path(here) / "open.txt",
            levelText({"LEVEL_WIDTH 10", "LEVEL_HEIGHT 10", "PLAYER_STARTING_ORIENTATION 5 1 N", "DOT 9 9"}));
    writeAt(fs::path(here) / "list.txt", "gauntlet.txt\nopen.txt\n");
    start("list.txt");

    ASSERT_TRUE(waitForOutput("Level 1 of 2: gauntlet.txt\n")) << out();
    waitUntilPlaying();
    hold("Up");
    ASSERT_TRUE(waitForOutput("YOU LOSE!\nLevel 1 of 2: gauntlet.txt\n")) << out();
    release("Up");

    waitUntilPlaying();
    type("i");
    ASSERT_TRUE(waitForOutput("Invincibility ON\n")) << out();
    hold("Up");
    ASSERT_TRUE(waitForOutput("YOU WIN!\nLevel 2 of 2: open.txt\n")) << out();
    release("Up");

    waitUntilPlaying();
    type("Escape");
    ProcessResult result = finish();
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("Level 1 of 2: gauntlet.txt\nYOU LOSE!\n"
              "Level 1 of 2: gauntlet.txt\nInvincibility ON\nYOU WIN!\n"
              "Level 2 of 2: open.txt\nThanks for playing.\n",
              result.out);
    EXPECT_EQ("", result.err);
}

// With no list named, the game's own: its easiest level first.
TEST_F(Campaign, StartsWithTheFirstBundledLevelAndEndsWhenTheWindowCloses)
{
    start("");
    ASSERT_TRUE(waitForOutput("Level 1 of 12: l5.txt\n")) << out();
    waitUntilPlaying();
    // Invincible, so no bot ends the level first.
    type("i");
    ASSERT_TRUE(waitForOutput("Invincibility ON\n")) << out();
    closeWindow();
    ProcessResult result = finish();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("Level 1 of 12: l5.txt\nInvincibility ON\n", result.out);
    EXPECT_EQ("", result.err);
}

}  // namespace
