#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameTest.h"
#include "support/SkyPixel.h"

namespace fs = std::filesystem;

namespace {
using namespace std::chrono_literals;

void writeAt(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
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
    ProcessResult installed =
        runProcess({TARNWICK_CMAKE, "--install", TARNWICK_BINARY_DIR, "--prefix", prefix, "--component", "game"},
                   TARNWICK_BINARY_DIR, 120s);
    EXPECT_EQ(0, installed.exitStatus) << installed.out << installed.err;
    return prefix + "/games/tarnwick";
}

// Stands in for the installed game: says its process id, its arguments and
// whether the heads-up display was asked for.
const char* const standIn = R"(#!/bin/sh
echo "pid=$$ args=$* hud=${TARNWICK_HUD-unset}"
)";

struct LauncherCase {
    const char* name;
    std::vector<std::string> env;
    std::vector<std::string> args;
    std::string said;  // $HERE stands for the player's folder
};

void PrintTo(const LauncherCase& c, std::ostream* os)
{
    *os << c.name;
}

// The launcher hands the campaign to the game, which replaces it: the
// player's signals reach the game with no shell between.
class CampaignLauncher : public ::testing::TestWithParam<LauncherCase> {};

TEST_P(CampaignLauncher, ExecsTheGameInCampaignMode)
{
    const LauncherCase& c = GetParam();
    std::string prefix;
    std::string launcher = installGame(prefix);
    fs::path game = fs::path(prefix) / "libexec/tarnwick/tarnwick";
    ASSERT_TRUE(fs::is_regular_file(game));
    writeAt(game, standIn);
    fs::permissions(game, fs::perms::owner_all);

    std::string here = makeTempDir();
    std::vector<std::string> argv = {"/usr/bin/env", "-u", "TARNWICK_HUD", "-u", "TARNWICK_CAMPAIGN"};
    argv.insert(argv.end(), c.env.begin(), c.env.end());
    argv.push_back(launcher);
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ChildProcess launched(argv, here);
    ProcessResult result = launched.wait(30s);
    std::string said = "pid=" + std::to_string(launched.pid()) + " args=" + c.said + "\n";
    replaceAll(said, "$HERE", here);
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ(said, result.out);
    EXPECT_EQ("", result.err);
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, CampaignLauncher,
    ::testing::Values(
        LauncherCase{"TheGamesOwnList", {}, {}, "--campaign hud=1"},
        LauncherCase{
            "AListFromThePlayersFolder", {"TARNWICK_CAMPAIGN=sub/list.txt"}, {}, "--campaign=$HERE/sub/list.txt hud=1"},
        LauncherCase{"AListByItsFullPath", {"TARNWICK_CAMPAIGN=/abs/list.txt"}, {}, "--campaign=/abs/list.txt hud=1"},
        LauncherCase{"ThePlayersHudChoiceStands", {"TARNWICK_HUD=0"}, {}, "--campaign hud=0"},
        LauncherCase{"TheOptionWithAListFromHere", {}, {"--campaign=mine.txt"}, "--campaign=$HERE/mine.txt hud=unset"}),
    [](const auto& info) { return std::string(info.param.name); });

// The real game, installed, played through the launcher from a folder of the
// player's, with its progress kept in a folder of the test's.
class Campaign : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        launcher = installGame(prefix);
        here = makeTempDir();
        dataHome = makeTempDir();
        setEnvironment("XDG_DATA_HOME=" + dataHome);
        setEnvironment("XDG_CONFIG_HOME=" + dataHome + "/config");
        // A level won by walking forward, and one where walking forward is
        // caught, unless invincible.
        writeAt(fs::path(here) / "open.txt",
                levelText({"LEVEL_WIDTH 10", "LEVEL_HEIGHT 10", "PLAYER_STARTING_ORIENTATION 5 1 N", "DOT 5 3"}));
        writeAt(fs::path(here) / "gauntlet.txt", gauntletLevel());
        writeAt(fs::path(here) / "list.txt", "open.txt  Open Water\ngauntlet.txt  The Gauntlet\n");
    }

    void start(const std::string& list = "list.txt")
    {
        launchProgram("/usr/bin/env", {"TARNWICK_CAMPAIGN=" + list, launcher}, here);
        waitUntilPlaying();
    }

    fs::path progressFile() const { return fs::path(dataHome) / "tarnwick/progress.txt"; }

    // Walks forward until the level ends with this line.
    void walkUntil(const std::string& text)
    {
        type("space");
        hold("Up");
        EXPECT_TRUE(waitForOutput(text)) << out();
        release("Up");
    }

    // Plays the first level from the level select, wins it, and quits.
    void winTheFirstLevelAndQuit()
    {
        start();
        type("Return");
        ASSERT_TRUE(waitForOutput("Level 1 of 2: Open Water\n")) << out();
        walkUntil("YOU WIN!\n");
        type("Escape");
        type("Escape");
    }

    bool waitForSize(int width, int height)
    {
        auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline) {
            if (windowWidth() == width && windowHeight() == height) {
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    std::string prefix;
    std::string launcher;
    std::string here;
    std::string dataHome;
};

// Level select, a win and its card, the next level in the same full-screen
// window, a loss and its retry, back to level select, and goodbye.
TEST_F(Campaign, PlaysLevelAfterLevelInOneWindow)
{
    start();
    const unsigned long window = currentWindowId();
    ASSERT_NE(0u, window);
    const std::string select = waitForSteadyPicture();
    type("Return");
    ASSERT_TRUE(waitForOutput("Level 1 of 2: Open Water\n")) << out();
    EXPECT_TRUE(waitForPictureOtherThan(select)) << "no card";
    walkUntil("YOU WIN!\n");
    EXPECT_NE(std::string::npos, readAll(progressFile()).find(" open.txt\n")) << "the win is not saved";

    type("F11");
    ASSERT_TRUE(waitForSize(1280, 1024));
    type("space");
    ASSERT_TRUE(waitForOutput("Level 2 of 2: The Gauntlet\n")) << out();
    EXPECT_EQ(window, currentWindowId()) << "the next level opened another window";
    EXPECT_EQ(1280, windowWidth()) << "full screen was lost";
    // The new level's frame fills the screen.
    EXPECT_TRUE(isSky(pixel(640, 2)));

    walkUntil("YOU LOSE!\n");
    type("space");
    ASSERT_TRUE(waitForOutput("YOU LOSE!\nLevel 2 of 2: The Gauntlet\n")) << "a loss does not retry: " << out();
    // Escape in play pauses, again leaves the level, a third quits.
    type("Escape");
    type("Escape");
    type("Escape");
    ProcessResult result = finish();
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ(
        "Level 1 of 2: Open Water\nYOU WIN!\nLevel 2 of 2: The Gauntlet\nYOU LOSE!\n"
        "Level 2 of 2: The Gauntlet\nThanks for playing.\n",
        result.out);
    EXPECT_EQ("", result.err);
}

// The next launch goes on where the last one stopped.
TEST_F(Campaign, ASecondLaunchSelectsTheNextLevel)
{
    winTheFirstLevelAndQuit();
    ASSERT_EQ(0, finish().exitStatus);

    start();
    type("Return");
    EXPECT_TRUE(waitForOutput("Level 2 of 2: The Gauntlet\n")) << out();
    type("Escape");
    type("Escape");
    EXPECT_EQ("Level 2 of 2: The Gauntlet\nThanks for playing.\n", finish().out);
}

// A progress file that cannot be read is set aside, said once, and play goes on.
TEST_F(Campaign, ADamagedProgressFileIsSetAside)
{
    writeAt(progressFile(), "tarnwick-progress 1\nwon 0123");
    winTheFirstLevelAndQuit();
    ProcessResult result = finish();
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("tarnwick: " + progressFile().string() + ":2: is not \"won HASH BEST_MS NAME\"; it is kept as " +
                  progressFile().string() + ".bad and progress starts afresh.\n",
              result.err);
    EXPECT_EQ("tarnwick-progress 1\nwon 0123", readAll(progressFile().string() + ".bad"));
    EXPECT_NE(std::string::npos, readAll(progressFile()).find(" open.txt\n"));
}

// Space pauses on a screen of its own, R restarts the level at once, and
// Escape in play is a pause, not a way out.
TEST_F(Campaign, PausesRestartsAndLeavesOnlyOnPurpose)
{
    start();
    type("Return");
    ASSERT_TRUE(waitForOutput("Level 1 of 2: Open Water\n")) << out();
    type("space");
    const std::string playing = waitForSteadyPicture();
    type("space");
    EXPECT_TRUE(waitForPictureOtherThan(playing)) << "no paused screen";
    type("r");
    ASSERT_TRUE(waitForOutput("Level 1 of 2: Open Water\nLevel 1 of 2: Open Water\n")) << out();
    // Restarted, it plays at once: walking wins.
    hold("Up");
    EXPECT_TRUE(waitForOutput("YOU WIN!\n")) << out();
    release("Up");
    type("Escape");
    type("Escape");
    ProcessResult result = finish();
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("Level 1 of 2: Open Water\nLevel 1 of 2: Open Water\nYOU WIN!\nThanks for playing.\n", result.out);
}

// A list naming a missing and a broken level opens, marks them with their
// reasons, and passes over them: the level after them is open.
TEST_F(Campaign, PassesOverLevelsThatCannotBeLoaded)
{
    writeAt(fs::path(here) / "broken.txt", "LEVEL_WIDTH 10\nLEVEL_HEIGHT ten\n");
    writeAt(fs::path(here) / "holes.txt", "missing.txt  Gone\nbroken.txt  Broken\nopen.txt  Open Water\n");
    start("holes.txt");
    type("Down");
    type("Down");
    type("Return");
    EXPECT_TRUE(waitForOutput("Level 3 of 3: Open Water\n")) << out();
    type("Escape");
    type("Escape");
    ProcessResult result = finish();
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("Level 3 of 3: Open Water\nThanks for playing.\n", result.out);
    EXPECT_NE(std::string::npos, result.err.find("missing.txt")) << result.err;
    EXPECT_NE(std::string::npos, result.err.find("broken.txt at line 2")) << result.err;
}

// A level updated after it was won keeps the levels after it open.
TEST_F(Campaign, AnEditedLevelKeepsTheLevelsAfterItOpen)
{
    winTheFirstLevelAndQuit();
    ASSERT_EQ(0, finish().exitStatus);
    writeAt(fs::path(here) / "open.txt",
            levelText({"LEVEL_WIDTH 10", "LEVEL_HEIGHT 10", "PLAYER_STARTING_ORIENTATION 5 1 N", "DOT 5 4"}));
    start();
    // The second level is still chosen for the player, and plays.
    type("Return");
    EXPECT_TRUE(waitForOutput("Level 2 of 2: The Gauntlet\n")) << out();
    type("Escape");
    type("Escape");
    EXPECT_EQ("Level 2 of 2: The Gauntlet\nThanks for playing.\n", finish().out);
}

// The row of the level select drawn in the chosen row's yellow, the lowest
// such (the title above is gold too): its middle, or -1.
int chosenRowY(const std::string& picture, int width, int height)
{
    int lowest = -1;
    int highest = -1;
    for (int y = height / 4; y < 3 * height / 4; ++y) {
        for (int x = width / 8; x < width / 2; ++x) {
            const auto* p =
                reinterpret_cast<const unsigned char*>(picture.data()) + 3 * static_cast<std::ptrdiff_t>(y * width + x);
            if (p[0] > 200 && p[1] > 170 && p[2] < 120) {
                if (lowest < y - 4) {
                    highest = y;
                }
                lowest = y;
            }
        }
    }
    return lowest < 0 ? -1 : (highest + lowest) / 2;
}

// The wheel chooses as the arrows do; a click on the chosen row plays it.
TEST_F(Campaign, TheLevelSelectAnswersTheMouse)
{
    winTheFirstLevelAndQuit();
    ASSERT_EQ(0, finish().exitStatus);
    start();
    const std::string second = waitForSteadyPicture();
    click(400, 300, 4);
    const std::string first = waitForSteadyPicture();
    EXPECT_NE(second, first) << "the wheel chose nothing";
    const int y = chosenRowY(first, windowWidth(), windowHeight());
    ASSERT_GT(y, 0) << "no chosen row drawn";
    click(260, y, 1);
    EXPECT_TRUE(waitForOutput("Level 1 of 2: Open Water\n")) << out();
    type("Escape");
    type("Escape");
    EXPECT_EQ("Level 1 of 2: Open Water\nThanks for playing.\n", finish().out);
}

// Full screen and the heads-up display are as the last launch left them.
TEST_F(Campaign, KeepsItsSettingsAcrossLaunches)
{
    start();
    type("F11");
    ASSERT_TRUE(waitForSize(1280, 1024));
    type("h");
    type("Escape");
    ASSERT_EQ(0, finish().exitStatus);
    const std::string settings = readAll(fs::path(dataHome) / "config/tarnwick/settings.txt");
    EXPECT_NE(std::string::npos, settings.find("full-screen yes")) << settings;
    start();
    EXPECT_TRUE(waitForSize(1280, 1024)) << "full screen was forgotten";
    type("Escape");
    ASSERT_EQ(0, finish().exitStatus);
    EXPECT_EQ(settings, readAll(fs::path(dataHome) / "config/tarnwick/settings.txt"));
}

// With no list named, the game's own, first level first, in a window the
// desktop can match to its entry; closed by the window manager, the game
// says goodbye as Escape on the level select does.
TEST_F(Campaign, StartsOnTheBundledListAndEndsWhenTheWindowCloses)
{
    launchProgram("/usr/bin/env", {launcher}, here);
    waitUntilPlaying();
    EXPECT_EQ("tarnwick/Tarnwick", windowClass());
    EXPECT_EQ(std::make_pair(48L, 48L), iconSize()) << "the window carries no icon of the game's";
    EXPECT_NE(std::string::npos, readAll(fs::path(TARNWICK_SOURCE_DIR) / "packaging/org.tarnwick.tarnwick.desktop")
                                     .find("\nStartupWMClass=Tarnwick\n"));
    type("Return");
    ASSERT_TRUE(waitForOutput("Level 1 of 12: ")) << out();
    closeWindow();
    ProcessResult result = finish();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("Level 1 of 12: Cold Gate\nThanks for playing.\n", result.out);
    EXPECT_EQ("", result.err);
}

// A window destroyed under the game ends it too, rather than leaving it
// running with nothing to show.
TEST_F(Campaign, EndsWhenItsWindowIsDestroyed)
{
    launchProgram("/usr/bin/env", {launcher}, here);
    waitUntilPlaying();
    destroyWindow();
    ProcessResult result = finish();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("Thanks for playing.\n", result.out);
    EXPECT_EQ("", result.err);
}

}  // namespace
