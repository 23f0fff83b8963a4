#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/GameTest.h"

namespace fs = std::filesystem;

namespace {
using namespace std::chrono_literals;

const std::string usage = "Please specify the level you want to play (l*.txt)\n";

// Won at once: a level without dots. It proves which file the game read,
// and that the keyframe files came from the data folder.
const std::string wonLevel = levelText({"LEVEL_WIDTH 10", "LEVEL_HEIGHT 10", "PLAYER_STARTING_ORIENTATION 5 1 N"});

void writeAt(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The launcher is started from a folder of the player's own, which holds no
// data files: `where` is that folder, with a level or two of the player's.
class Launcher : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        where = makeTempDir();
    }

    void start(const std::vector<std::string>& args) { launchProgram(TARNWICK_LAUNCHER, args, where); }

    std::string where;
};

struct LevelCase {
    const char* name;
    std::string arg;     // $HERE stands for the player's folder
    std::string placed;  // where the player's level lies in that folder, or ""
    std::string out;
    int status;
    std::string err;
};

void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << c.name;
}

class LauncherLevel : public Launcher, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LauncherLevel, FindsTheLevelFromWhereThePlayerStands)
{
    const LevelCase& c = GetParam();
    if (!c.placed.empty()) {
        writeAt(fs::path(where) / c.placed, wonLevel);
    }
    std::string arg = c.arg;
    if (arg.rfind("$HERE", 0) == 0) {
        arg.replace(0, 5, where);
    }
    start({arg});
    ProcessResult result = finish();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(c.status, result.exitStatus);
    EXPECT_EQ(c.out, result.out);
    EXPECT_EQ(c.err, result.err);
}

INSTANTIATE_TEST_SUITE_P(
    Game, LauncherLevel,
    ::testing::Values(LevelCase{"BareName", "mine.txt", "mine.txt", "YOU WIN!\n", 0, ""},
                      LevelCase{"RelativePath", "sub/mine.txt", "sub/mine.txt", "YOU WIN!\n", 0, ""},
                      LevelCase{"DotSlash", "./sub/mine.txt", "sub/mine.txt", "YOU WIN!\n", 0, ""},
                      LevelCase{"AbsolutePath", "$HERE/sub/mine.txt", "sub/mine.txt", "YOU WIN!\n", 0, ""},
                      // A file where the player stands comes before a bundled level of that name.
                      LevelCase{"ShadowsABundledLevel", "l1.txt", "l1.txt", "YOU WIN!\n", 0, ""},
                      LevelCase{"Missing", "nowhere.txt", "", "", 255,
                                "File nowhere.txt could not be opened for reading.\n"},
                      LevelCase{"MissingInAFolder", "sub/nowhere.txt", "", "", 255,
                                "File sub/nowhere.txt could not be opened for reading.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Launcher, StartsABundledLevelByItsName)
{
    start({"l2.txt"});
    waitUntilPlaying();
    type("Escape");
    ProcessResult result = finish();
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_TRUE(result.out == "Thanks for playing.\n" || result.out == "YOU LOSE!\n") << result.out;
    EXPECT_EQ("", result.err);
}

// No argument at all is the campaign's (CampaignTest).
TEST_F(Launcher, PassesWrongCommandLinesToTheGame)
{
    start({"l1.txt", "l2.txt"});
    ProcessResult result = finish();
    EXPECT_EQ(255, result.exitStatus);
    EXPECT_EQ(usage, result.err);
    EXPECT_EQ("", result.out);
}

TEST_F(Launcher, HelpNamesTheDataFolder)
{
    start({"--help"});
    ProcessResult result = finish();
    EXPECT_EQ(0, result.exitStatus);
    std::string data = fs::canonical(TARNWICK_DATA_DIR).string();
    EXPECT_NE(std::string::npos, result.out.find("from the folder it runs in: " + data + "\n")) << result.out;
    EXPECT_NE(std::string::npos, result.out.find("\n  tarnwick             the campaign")) << result.out;
}

}  // namespace
