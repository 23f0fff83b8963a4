#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "app/Config.h"
#include "app/EngineInput.h"
#include "e2e/GameTest.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/Engine.h"

namespace {
using namespace std::chrono_literals;

// One dot 25 units straight ahead of the player.
const std::string longWalk = levelText({
    "LEVEL_WIDTH 10",
    "LEVEL_HEIGHT 30",
    "PLAYER_STARTING_ORIENTATION 5 1 N",
    "DOT 5 26",
});

// The ticks from rest to the win with Up held throughout, counted by the
// game's own rules with no window.
int ticksToWin(const std::string& levelText)
{
    std::istringstream in(levelText);
    Engine engine(LevelParser::parse(in, "level.txt").release());
    EngineInput up;
    up.setPlayerMovingForward(true);
    int ticks = 1;
    while (engine.tick(up) == TickResult::PLAYING && ticks < 10000) {
        ++ticks;
    }
    return ticks;
}

// Every exposure and resize makes GLUT call the display callback on its own,
// while a tick is pending. However many come, the world must keep the pace
// of one tick chain: each tick is armed after the frame before it and fires
// a frame period later. GLUT counts whole milliseconds, so a timer may fire
// up to one early. Only a walk that is too fast fails; a slow machine
// passes.
TEST_F(GameTest, RedrawsForTheWindowNeverQuickenTheWorld)
{
    writeFile("level.txt", longWalk);
    const int ticks = ticksToWin(longWalk);
    ASSERT_GT(ticks, 100) << "the walk is too short to time";
    const std::chrono::milliseconds fastest((ticks - 1) * (Config::framePeriodMS() - 1));

    const int sizes[][2] = {{640, 480}, {320, 240}, {400, 300}, {200, 150}, {240, 180}};
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("launch " + std::to_string(run + 1));
        launch();
        waitUntilPlaying();
        hide();
        std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(show());
        for (const auto& size : sizes) {
            // Apart, so that GLUT redraws for each on its own.
            std::this_thread::sleep_for(100ms);
            ASSERT_TRUE(resize(size[0], size[1]));
        }
        std::this_thread::sleep_for(100ms);

        auto start = std::chrono::steady_clock::now();
        hold("Up");
        ProcessResult result = finish();
        auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        release("Up");
        RecordProperty("walk_ms_" + std::to_string(run + 1), static_cast<int>(took.count()));

        EXPECT_EQ(0, result.exitStatus);
        EXPECT_EQ("YOU WIN!\n", result.out);
        EXPECT_GE(took.count(), fastest.count()) << ticks << " ticks took " << took.count() << " ms";
    }
}

}  // namespace
