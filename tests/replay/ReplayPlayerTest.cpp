#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "replay/RunLog.h"
#include "replay/ReplayPlayer.h"
#include "level/Level.h"
#include "level/LevelParser.h"

namespace {

// What a frame drawn after a tick sees: every tick once, each after it ran,
// the winning one too, as the game draws one frame per tick.
TEST(ReplayPlayer, RunsTheHookAfterEveryTickWithThatTicksWorld)
{
    std::istringstream text("LEVEL_WIDTH 10\nLEVEL_HEIGHT 8\nPLAYER_STARTING_ORIENTATION 5 1 N\nDOT 5 2\n");
    std::ostringstream out;
    ReplayPlayer player(LevelParser::parse(text, "walk.txt"), out);
    RunLog run;
    run.events.push_back(RunLog::Event{0, KeyAction::MOVE_FORWARD, true});
    run.endTick = 1000;

    std::vector<long long> ticks;
    int dotsLeftAtLast = -1;
    player.play(run, [&] {
        ticks.push_back(player.getTick());
        dotsLeftAtLast = player.getEngine().getDotsLeft();
    });

    ASSERT_EQ(ReplayPlayer::WON, player.getOutcome());
    ASSERT_FALSE(ticks.empty());
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(static_cast<long long>(i + 1), ticks[i]);
    }
    EXPECT_EQ(player.getTick(), ticks.back());
    EXPECT_EQ(0, dotsLeftAtLast);
}

}  // namespace
