/*
 * Plays a recorded run into a LevelSession and checks that the run it keeps replays to the same
 * win, and that a ghost of that run moves with the player. Keys go in through KeyMap and onKey,
 * player and ghost are compared after each tick, and the session's tape reaches ReplayCommand by
 * way of a temporary file. The GhostFile tests need no scene: they work in a scratch folder and
 * catch messages in a string stream.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/KeyMap.h"
#include "campaign/GhostFile.h"
#include "campaign/LevelSession.h"
#include "replay/GhostRun.h"
#include "replay/ReplayCommand.h"
#include "replay/RunLog.h"
#include "replay/RunTape.h"
#include "scene/GhostNode.h"
#include "sim/DinoState.h"
#include "sim/Engine.h"
#include "sim/GameState.h"
#include "sim/Orientation.h"
#include "support/GlContext.h"

namespace fs = std::filesystem;

namespace {

const std::string RUN = std::string(TARNWICK_SOURCE_DIR) + "/tests/data/runs/l1.run.txt";

// Runs in the game's data folder, where the scene finds its files.
class GhostSessionTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        previousDir = fs::current_path();
        // The working directory belongs to the whole process: unless TearDown goes back, later
        // tests in the same program would start in the data folder.
        fs::current_path(TARNWICK_DATA_DIR);
    }
    void TearDown() override
    {
        fs::current_path(previousDir);
        GlTest::TearDown();
    }

    fs::path previousDir;
};

// Compares x, y and angle as raw bytes, with no tolerance: a drift in the last bit counts as
// apart, and so would 0.0 against -0.0, which == calls equal.
bool samePose(const DinoState& a, const DinoState& b)
{
    const Orientation* p = const_cast<DinoState&>(a).getOrientation();
    const Orientation* q = const_cast<DinoState&>(b).getOrientation();
    const double one[] = {p->getX(), p->getY(), p->getAngle()};
    const double two[] = {q->getX(), q->getY(), q->getAngle()};
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): bit for bit is the point
    return std::memcmp(one, two, sizeof one) == 0;
}

// A session played with a run's keys keeps them as a run file that
// tarnwick-replay plays to the same win at the same tick; a ghost of the
// same run beside it stands where the player stands, tick by tick, and the
// heads-up line finds them level at every dot.
TEST_F(GhostSessionTest, AKeptRunReplaysToTheSameWinAndItsGhostKeepsPace)
{
    const RunLog run = RunLog::parseFile(RUN);
    std::ostringstream said;
    LevelSession session("l1.txt", said);
    session.setGhost(std::make_unique<GhostRun>("l1.txt", run));
    ASSERT_TRUE(session.hasGhost());
    ASSERT_NE(nullptr, session.getGhostNode());

    std::size_t next = 0;
    TickResult result = TickResult::PLAYING;
    long long ticks = 0;
    long long apart = 0;
    // The bound of ten ticks past the recorded end stops the loop if the session never wins; the
    // check for WON then fails.
    while (result == TickResult::PLAYING && ticks < run.endTick + 10) {
        // Hands over the events due before the tick that uses them, so an event of tick 0 is in
        // place for the first tick(). The index only moves forward, which relies on the log being
        // in tick order.
        while (next < run.events.size() && run.events[next].tick <= ticks) {
            const RunLog::Event& event = run.events[next++];
            session.onKey(KeyMap::forAction(event.key), event.pressed);
        }
        result = session.tick();
        ++ticks;
        GameState* state = session.getEngine().getCurrentState();
        apart += samePose(*state->getPlayerState(), session.getGhost()->player()) ? 0 : 1;
        delete state;
    }
    ASSERT_EQ(TickResult::WON, result);
    EXPECT_EQ(run.endTick, ticks);
    EXPECT_EQ("Ghost: level with it", session.ghostGap());

    const fs::path kept = fs::temp_directory_path() / ("kept-" + std::to_string(getpid()) + ".run");
    {
        // The unnamed stream closes at the end of the statement, so the whole text is written
        // before the replay opens the file.
        std::ofstream(kept) << session.getTape().text();
    }
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(ReplayCommand::OK, ReplayCommand::run({"l1.txt", kept.string()}, out, err)) << err.str();
    // The space after the number keeps a win at tick 120 from matching a search for tick 12.
    EXPECT_NE(std::string::npos, out.str().find("YOU WIN! at tick " + std::to_string(ticks) + " ")) << out.str();
    fs::remove(kept);
    EXPECT_EQ(0, apart);
}

// The key counts as handled even without a ghost. Both cases of the letter toggle, and neither
// reaches the tape, so hiding the ghost does not alter the kept run.
TEST_F(GhostSessionTest, GTogglesTheGhostAndASessionWithoutOneIgnoresIt)
{
    std::ostringstream said;
    LevelSession plain("l1.txt", said);
    EXPECT_TRUE(plain.onKey(*KeyMap::forCharacter('g'), true));
    EXPECT_FALSE(plain.hasGhost());

    LevelSession session("l1.txt", said);
    session.setGhost(std::make_unique<GhostRun>("l1.txt", RunLog::parseFile(RUN)));
    EXPECT_TRUE(session.getGhostNode()->isShown());
    session.onKey(*KeyMap::forCharacter('g'), true);
    EXPECT_FALSE(session.getGhostNode()->isShown());
    session.onKey(*KeyMap::forCharacter('G'), true);
    EXPECT_TRUE(session.getGhostNode()->isShown());
    EXPECT_TRUE(session.getTape().log().events.empty()) << "G is no key of the run";
}

class GhostFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("ghosts-" + std::to_string(getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

const std::string HASH = "bffb0b0439ad129f";

// The folder does not exist at first: a load finds nothing and stays silent, and save has to
// create the folder with its parent.
TEST_F(GhostFileTest, KeepsARunBesideTheProgressAndReadsItBack)
{
    EXPECT_EQ(dir.string(), GhostFile::besideProgress((dir / "progress.txt").string()));
    EXPECT_EQ("", GhostFile::besideProgress(""));
    std::ostringstream err;
    GhostFile ghosts((dir / "new").string(), err);
    EXPECT_FALSE(ghosts.load(HASH)) << "no file yet";
    const std::string text = RunLog::headerText("l1.txt", HASH) + "0 press up\n12 end\n";
    ASSERT_TRUE(ghosts.save(HASH, text));
    EXPECT_EQ((dir / "new" / ("ghost-" + HASH + ".run")).string(), ghosts.pathFor(HASH));
    std::optional<RunLog> back = ghosts.load(HASH);
    ASSERT_TRUE(back);
    EXPECT_EQ(12, back->endTick);
    EXPECT_EQ(1u, back->events.size());
    EXPECT_EQ("", err.str());
}

// A damaged file, or one that names other contents, gives no ghost and one
// message however often it is asked for, and is left as it was.
TEST_F(GhostFileTest, ADamagedOrForeignRunIsIgnoredWithOneMessage)
{
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {"tarnwick-run 1\nlevel l1.txt\nhash " + HASH + "\n0 press sideways\n", ":4:"},
        {"not a run\n", ":1:"},
        {RunLog::headerText("l2.txt", "8de6a9ec2954f5ed") + "5 end\n", "another level"},
    };
    for (const auto& c : cases) {
        fs::create_directories(dir);
        std::ostringstream err;
        // A new GhostFile for each case, so that having spoken about one file cannot silence the
        // message about the next.
        GhostFile ghosts(dir.string(), err);
        {
            std::ofstream(ghosts.pathFor(HASH)) << c.text;
        }
        EXPECT_FALSE(ghosts.load(HASH));
        EXPECT_FALSE(ghosts.load(HASH));
        const std::string message = err.str();
        EXPECT_EQ(1, std::count(message.begin(), message.end(), '\n')) << message;
        EXPECT_NE(std::string::npos, message.find(c.why)) << message;
        std::ifstream in(ghosts.pathFor(HASH));
        std::stringstream still;
        still << in.rdbuf();
        EXPECT_EQ(c.text, still.str());
        fs::remove_all(dir);
    }
}

}  // namespace
