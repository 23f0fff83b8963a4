#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/Config.h"
#include "app/KeyMap.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "replay/GhostRun.h"
#include "replay/ReplayPlayer.h"
#include "replay/RunLog.h"
#include "replay/RunTape.h"
#include "app/Tuning.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"
#include "support/ConfigRestorer.h"

namespace {

const std::string LEVEL = std::string(TARNWICK_DATA_DIR) + "/l1.txt";
const std::string RUN = std::string(TARNWICK_SOURCE_DIR) + "/tests/data/runs/l1.run.txt";

struct Pose {
    double x, y, angle;
    // Bit for bit is the point; three doubles leave no padding.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    bool operator==(const Pose& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

Pose poseOf(const DinoState& state)
{
    const Orientation* o = const_cast<DinoState&>(state).getOrientation();
    return {o->getX(), o->getY(), o->getAngle()};
}

// The player's pose after every tick of a replay, as tarnwick-replay plays it.
std::vector<Pose> replayed(const RunLog& run)
{
    std::ostringstream out;
    ReplayPlayer player(LevelParser::parseFile(LEVEL), out);
    std::vector<Pose> poses;
    player.play(run, [&] { poses.push_back(poseOf(*player.getLevel().getInitPCState())); });
    return poses;
}

// The ghost's poses equal a replay's bit for bit, whatever rate the live
// game beside it runs at, and it hands that rate back after every tick.
TEST(GhostRun, MovesTickByTickAsAReplayOfTheSameRun)
{
    const RunLog run = RunLog::parseFile(RUN);
    const std::vector<Pose> wanted = replayed(run);
    ASSERT_EQ(static_cast<std::size_t>(run.endTick), wanted.size());
    for (double liveRate : {60.0, 40.0}) {
        ConfigRestorer restorer;
        Config::changeFrameRate(liveRate - Config::FRAME_RATE);
        const Tuning live = Tuning::current();
        GhostRun ghost(LEVEL, run);
        std::size_t differ = 0;
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            ghost.step();
            differ += poseOf(ghost.player()) == wanted[i] ? 0 : 1;
            ASSERT_EQ(live, Tuning::current()) << "tick " << i + 1;
        }
        EXPECT_EQ(0u, differ) << "at live rate " << liveRate;
        EXPECT_EQ(run.endTick, ghost.tick());
        ghost.step();
        EXPECT_TRUE(ghost.ended());
        EXPECT_EQ(run.endTick, ghost.tick()) << "an ended ghost stands still";
    }
}

TEST(GhostRun, KnowsTheTickOfEachDotCount)
{
    const RunLog run = RunLog::parseFile(RUN);
    std::ostringstream out;
    ReplayPlayer player(LevelParser::parseFile(LEVEL), out);
    const int total = player.getEngine().getDotsLeft();
    std::vector<long long> wanted = {0};
    player.play(run, [&] {
        if (total - player.getEngine().getDotsLeft() >= static_cast<int>(wanted.size())) {
            wanted.push_back(player.getTick());
        }
    });
    GhostRun ghost(LEVEL, run);
    ASSERT_EQ(static_cast<std::size_t>(total) + 1, wanted.size());
    for (int eaten = 0; eaten <= total; ++eaten) {
        EXPECT_EQ(wanted[static_cast<std::size_t>(eaten)], ghost.tickOfDots(eaten)) << eaten;
    }
    EXPECT_EQ(run.endTick, ghost.tickOfDots(total)) << "the last dot wins";
    EXPECT_EQ(-1, ghost.tickOfDots(total + 1));
    EXPECT_EQ(-1, ghost.tickOfDots(-1));
}

TEST(GhostRun, SaysHowFarAheadOrBehindThePlayerIs)
{
    const struct {
        long long live, ghost;
        const char* text;
    } cases[] = {
        {100, 148, "Ghost: 0.8 s ahead"},
        {160, 100, "Ghost: 1.0 s behind"},
        {100, 101, "Ghost: level with it"},
        {6100, 100, "Ghost: 100.0 s behind"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, GhostRun::gapText(c.live, c.ghost));
    }
}

// A tape is a run file: its keys at their ticks, the end line, and for a
// run started at a lower rate the presses that bring a replay there.
TEST(RunTape, KeepsTheKeysAsARunFileKeepsThem)
{
    ConfigRestorer restorer;
    Config::changeFrameRate(-10.0);
    RunTape tape("l1.txt", "0123456789abcdef");
    tape.key(*KeyMap::forSpecial(KeyMap::forAction(KeyAction::MOVE_FORWARD).code), true);
    tape.tick();
    tape.tick();
    tape.key(*KeyMap::forCharacter('x'), true);  // the camera's: not kept
    tape.key(*KeyMap::forCharacter('i'), true);
    tape.key(*KeyMap::forCharacter('i'), false);  // only held keys are released
    tape.key(*KeyMap::forSpecial(KeyMap::forAction(KeyAction::MOVE_FORWARD).code), false);
    tape.tick();
    EXPECT_EQ(
        "tarnwick-run 1\nlevel l1.txt\nhash 0123456789abcdef\n"
        "0 press plus\n0 press plus\n0 press up\n2 press i\n2 release up\n3 end\n",
        tape.text());
    std::istringstream in(tape.text());
    RunLog back = RunLog::parse(in, "tape");
    EXPECT_EQ(3, back.endTick);
    EXPECT_EQ(tape.log().events.size(), back.events.size());

    const Tuning live = Tuning::current();
    Tuning::startUp().apply();
    std::istringstream level("LEVEL_WIDTH 10\nLEVEL_HEIGHT 8\nPLAYER_STARTING_ORIENTATION 5 1 N\nDOT 5 7\n");
    std::ostringstream out;
    ReplayPlayer player(LevelParser::parse(level, "walk.txt"), out);
    player.play(back);
    EXPECT_EQ(live, Tuning::current()) << "the replay comes to the tape's tuning";
}

// A rate changed and changed back rescales the figures: a tape started so
// steps there too, and one started at start-up needs no key.
TEST(RunTape, StartsWhereTheTuningStands)
{
    {
        RunTape fresh("a.txt", "0123456789abcdef");
        EXPECT_TRUE(fresh.log().events.empty());
    }
    ConfigRestorer restorer;
    Config::changeFrameRate(-5.0);
    Config::changeFrameRate(5.0);
    ASSERT_NE(Tuning::startUp(), Tuning::current());
    RunTape tape("a.txt", "0123456789abcdef");
    const Tuning live = Tuning::current();
    Tuning::startUp().apply();
    std::istringstream level("LEVEL_WIDTH 10\nLEVEL_HEIGHT 8\nPLAYER_STARTING_ORIENTATION 5 1 N\nDOT 5 7\n");
    std::ostringstream out;
    ReplayPlayer player(LevelParser::parse(level, "walk.txt"), out);
    player.play(tape.log());
    EXPECT_EQ(live, Tuning::current());
}

}  // namespace
