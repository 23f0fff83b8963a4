#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "replay/MedalTargets.h"
#include "replay/RunLog.h"
#include "support/Process.h"

namespace {

const std::string DATA = TARNWICK_DATA_DIR;
const std::string RUNS = std::string(TARNWICK_SOURCE_DIR) + "/tests/data/runs";

// A dot three units ahead of a player facing north, no bots.
const std::string WALK_LEVEL = "LEVEL_WIDTH 10\nLEVEL_HEIGHT 8\nPLAYER_STARTING_ORIENTATION 5 1 N\nDOT 5 4\n";

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The autopilot's games of the bundled levels take long under the sanitizers.
ProcessResult replay(const std::vector<std::string>& args, const std::string& dir = makeTempDir())
{
    std::vector<std::string> argv = {TARNWICK_REPLAY};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProcess(argv, dir, std::chrono::minutes(4));
}

// A run of the walk level with the hash its text has.
std::string walkRun(const std::string& dir, const std::string& body)
{
    writeFile(dir + "/level.txt", WALK_LEVEL);
    ProcessResult hash = replay({"--autopilot", "--record", "probe.txt", "level.txt"}, dir);
    std::ifstream in(dir + "/probe.txt");
    std::string magic, level, hashLine;
    std::getline(in, magic);
    std::getline(in, level);
    std::getline(in, hashLine);
    return magic + "\n" + level + "\n" + hashLine + "\n" + body;
}

// A run's key lines (after its header) and what the refusal must say.
struct RefusedRun {
    const char* body;
    const char* says;
};

// Each run replays on the walk level to exit 1 with its message.
void expectRefused(const std::vector<RefusedRun>& cases)
{
    for (const RefusedRun& c : cases) {
        std::string dir = makeTempDir();
        writeFile(dir + "/run.txt", walkRun(dir, c.body));
        ProcessResult result = replay({"level.txt", "run.txt"}, dir);
        EXPECT_EQ(1, result.exitStatus) << c.body;
        EXPECT_NE(std::string::npos, result.err.find(c.says)) << c.body << result.err;
    }
}

class BundledRun : public ::testing::TestWithParam<const char*> {};

// A recorded winning run of each bundled level still wins, at the tick it
// was recorded to end at.
TEST_P(BundledRun, ReplaysToAWin)
{
    std::string name = GetParam();
    ProcessResult result = replay({DATA + "/" + name + ".txt", RUNS + "/" + name + ".run.txt"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_NE(std::string::npos, result.out.find("YOU WIN! at tick ")) << result.out;
    EXPECT_EQ("", result.err);
}

// The autopilot is the levels' difficulty gauge: it wins each of them.
TEST_P(BundledRun, IsWonByTheAutopilot)
{
    ProcessResult result = replay({"--autopilot", DATA + "/" + std::string(GetParam()) + ".txt"});
    EXPECT_EQ(0, result.exitStatus) << result.out << result.err;
    EXPECT_EQ(0u, result.out.rfind("YOU WIN! at tick ", 0)) << result.out;
}

INSTANTIATE_TEST_SUITE_P(Data, BundledRun, ::testing::Values("l1", "l2", "l3"));

TEST(ReplayTool, PrintsEveryLineOfTheGameWithItsTick)
{
    std::string dir = makeTempDir();
    // No end line: the exit status says the run is incomplete, the lines still come.
    writeFile(dir + "/run.txt", walkRun(dir, "0 press i\n2 press plus\n3 press minus\n5 press up\n200 release up\n"));
    ProcessResult result = replay({"level.txt", "run.txt"}, dir);
    EXPECT_EQ(0u, result.out.find("Invincibility ON at tick 0\n"
                                  "Game speed up (55 FPS) at tick 2\n"
                                  "Game speed down (60 FPS) at tick 3\n"
                                  "YOU WIN! at tick "))
        << result.out;
}

// Replaying twice gives the same lines, and an autopilot run it recorded
// replays to the autopilot's own ending.
TEST(ReplayTool, IsDeterministic)
{
    std::string dir = makeTempDir();
    writeFile(dir + "/level.txt", WALK_LEVEL);
    ProcessResult pilot = replay({"--autopilot", "--record", "run.txt", "level.txt"}, dir);
    ASSERT_EQ(0, pilot.exitStatus) << pilot.out << pilot.err;
    ProcessResult first = replay({"level.txt", "run.txt"}, dir);
    ProcessResult second = replay({"level.txt", "run.txt"}, dir);
    EXPECT_EQ(0, first.exitStatus) << first.err;
    EXPECT_EQ(pilot.out, first.out);
    EXPECT_EQ(first.out, second.out);
}

TEST(ReplayTool, RefusesARunOfAnotherLevel)
{
    std::string dir = makeTempDir();
    writeFile(dir + "/run.txt", walkRun(dir, "0 press up\n"));
    writeFile(dir + "/level.txt", WALK_LEVEL + "DOT 5 6\n");
    ProcessResult result = replay({"level.txt", "run.txt"}, dir);
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_EQ("", result.out);
    EXPECT_NE(std::string::npos, result.err.find("the level is not the one the run was played on")) << result.err;
}

// Exit 1 when the replay does not reach the ending the game recorded.
TEST(ReplayTool, ReportsARunThatEndsOtherwiseThanRecorded)
{
    const std::vector<RefusedRun> cases = {
        {"0 press up\n5 end\n", "the replay stops at tick 5 with 1 dots left"},
        {"0 press up\n500 end\n", "the game ended at tick 500, the replay at tick"},
        {"0 press left\n", "(the run has no end line)"},
    };
    expectRefused(cases);
}

TEST(ReplayTool, NamesTheLineOfABrokenRun)
{
    const std::vector<RefusedRun> cases = {
        {"7 press up\n3 release up\n", "run.txt:5: tick 3 comes before tick 7"},
        {"x press up\n", "run.txt:4: \"x\" is not a tick"},
        {"1 hold up\n", "run.txt:4: expected \"TICK press KEY\""},
        {"1 press q\n", "run.txt:4: expected \"TICK press KEY\""},
        {"1 release space\n", "run.txt:4: only arrow keys are released"},
        {"9 end\n10 press up\n", "run.txt:5: nothing may follow the end line"},
        {"99999999999999999999 press up\n", "run.txt:4: \"99999999999999999999\" is not a tick"},
    };
    expectRefused(cases);
    std::string dir = makeTempDir();
    writeFile(dir + "/level.txt", WALK_LEVEL);
    writeFile(dir + "/run.txt", "LEVEL_WIDTH 10\n");
    ProcessResult notARun = replay({"level.txt", "run.txt"}, dir);
    EXPECT_EQ(1, notARun.exitStatus);
    EXPECT_NE(std::string::npos, notARun.err.find("run.txt:1: not a recorded run")) << notARun.err;
}

TEST(ReplayTool, ReportsAnUnusableLevel)
{
    std::string dir = makeTempDir();
    writeFile(dir + "/level.txt", "LEVEL_WIDTH 10\nDOTS 1 1\n");
    ProcessResult result = replay({"--autopilot", "level.txt"}, dir);
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_NE(std::string::npos, result.err.find("DOTS")) << result.err;
    ProcessResult missing = replay({"--autopilot", "nothing.txt"}, dir);
    EXPECT_EQ(1, missing.exitStatus);
    EXPECT_NE(std::string::npos, missing.err.find("nothing.txt")) << missing.err;
}

TEST(ReplayTool, AutopilotReportsHowItLost)
{
    // A bot beside the player: caught at the first tick.
    std::string dir = makeTempDir();
    writeFile(dir + "/level.txt", WALK_LEVEL + "NPC_STARTING_ORIENTATION 5.5 1 N\n");
    ProcessResult result = replay({"--autopilot", "level.txt"}, dir);
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_EQ("YOU LOSE! at tick 1 (0.0 s at 60 ticks a second)\nThe autopilot was caught with 1 dots left\n",
              result.out);
}

TEST(ReplayTool, AutopilotGivesUpOnADotItCannotReach)
{
    std::string dir = makeTempDir();
    writeFile(dir + "/level.txt", WALK_LEVEL + "BOX 5 4 2 2\n");
    ProcessResult result = replay({"--autopilot", "--max-ticks", "50", "level.txt"}, dir);
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_EQ("The autopilot gave up at tick 50 with 1 dots left\n", result.out);
}

// Taking a powerup leaves a goal behind only in a stale plan: the autopilot
// used to stand on the powerup's spot for good.
TEST(ReplayTool, AutopilotGoesOnAfterTakingAPowerup)
{
    std::string dir = makeTempDir();
    writeFile(dir + "/level.txt",
              "LEVEL_WIDTH 10\nLEVEL_HEIGHT 8\nPLAYER_STARTING_ORIENTATION 5 1 N\n"
              "FREEZE_POWERUP 5 3\nDOT 8 6\n");
    ProcessResult result = replay({"--autopilot", "--max-ticks", "2000", "level.txt"}, dir);
    EXPECT_EQ(0, result.exitStatus) << result.out;
}

// A slower autopilot presses its first key that many ticks later.
TEST(ReplayTool, AutopilotReactsAfterItsDelay)
{
    for (int delay : {0, 1, 17}) {
        std::string dir = makeTempDir();
        writeFile(dir + "/level.txt", WALK_LEVEL);
        ProcessResult result =
            replay({"--autopilot", "--reaction", std::to_string(delay), "--record", "run.txt", "level.txt"}, dir);
        ASSERT_EQ(0, result.exitStatus) << result.out;
        std::ifstream run(dir + "/run.txt");
        std::string line;
        for (int header = 0; header < 4; ++header) {
            std::getline(run, line);
        }
        EXPECT_EQ(std::to_string(delay) + " press up", line) << delay;
    }
}

// The difficulty of a level without bots: no bot comes near, every weaker
// setting wins, and the score is the best game's length alone; a level
// lost at once gets no score.
TEST(ReplayTool, MeasuresTheDifficultyOfALevel)
{
    std::string dir = makeTempDir();
    writeFile(dir + "/level.txt", WALK_LEVEL);
    ProcessResult result = replay({"--difficulty", "level.txt"}, dir);
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ(
        "ticks to win 40, closest bot none, weaker settings that win 3 of 3, difficulty 0.1\n"
        "  look-ahead 15: wins in 40 ticks\n"
        "  reaction 2: wins in 42 ticks\n"
        "  reaction 4: wins in 62 ticks\n",
        result.out);

    writeFile(dir + "/caught.txt", WALK_LEVEL + "NPC_STARTING_ORIENTATION 5.5 1 N\n");
    ProcessResult lost = replay({"--difficulty", "caught.txt"}, dir);
    EXPECT_EQ(1, lost.exitStatus);
    EXPECT_EQ(0u,
              lost.out.find("ticks to win lost, closest bot 0.50, weaker settings that win 0 of 3, difficulty none"))
        << lost.out;
}

// The targets file for a list of levels: the autopilot's ticks and the
// medals above them, each level known by its hash; a level it cannot win
// has none, and the tool says so.
TEST(ReplayTool, WritesTheMedalTargetsOfAList)
{
    std::string dir = makeTempDir();
    writeFile(dir + "/level.txt", WALK_LEVEL);
    writeFile(dir + "/caught.txt", WALK_LEVEL + "NPC_STARTING_ORIENTATION 5.5 1 N\n");
    ProcessResult result = replay({"--targets", "level.txt", "level.txt"}, dir);
    ASSERT_EQ(0, result.exitStatus) << result.err;
    std::istringstream in(result.out);
    MedalTargets table = MedalTargets::parse(in, "out");
    ASSERT_EQ(1u, table.levels().size()) << "the same contents twice are one level";
    const LevelTargets& t = table.levels()[0];
    EXPECT_EQ(RunLog::hashOfFile(dir + "/level.txt"), t.hash);
    EXPECT_EQ("level.txt", t.fileName);
    EXPECT_EQ(std::vector<long long>({40, 60, 60, 120}),
              std::vector<long long>({t.autopilot, t.gold, t.silver, t.bronze}));

    ProcessResult lost = replay({"--targets", "level.txt", "caught.txt"}, dir);
    EXPECT_EQ(1, lost.exitStatus);
    EXPECT_EQ("", lost.out);
    EXPECT_NE(std::string::npos, lost.err.find("caught.txt: the autopilot does not win it")) << lost.err;
}

TEST(ReplayTool, UsageErrorsExitWithTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"level.txt"},
        {"a", "b", "c"},
        {"--autopilot"},
        {"--autopilot", "a", "b"},
        {"--frobnicate", "a", "b"},
        {"--autopilot", "--max-ticks", "soon", "a"},
        {"--autopilot", "--max-ticks", "0", "a"},
        {"--autopilot", "--record"},
        {"--record", "x", "a", "b"},
        {"--autopilot", "--look-ahead", "-1", "a"},
        {"--autopilot", "--reaction", "601", "a"},
        {"--autopilot", "--reaction"},
        {"--reaction", "3", "a", "b"},
        {"--difficulty"},
        {"--difficulty", "--autopilot", "a"},
        {"--difficulty", "--look-ahead", "5", "a"},
        {"--targets"},
        {"--targets", "--difficulty", "a"},
        {"--targets", "--record", "x", "a"},
    };
    for (const auto& args : cases) {
        ProcessResult result = replay(args);
        EXPECT_EQ(2, result.exitStatus) << (args.empty() ? "" : args[0]);
        EXPECT_NE(std::string::npos, result.err.find("Usage: tarnwick-replay")) << result.err;
    }
    ProcessResult help = replay({"--help"});
    EXPECT_EQ(0, help.exitStatus);
    EXPECT_EQ(0u, help.out.find("Usage: tarnwick-replay LEVEL RUN.txt"));
    EXPECT_EQ("", help.err);
}

}  // namespace
