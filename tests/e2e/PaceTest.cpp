#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "app/Config.h"
#include "app/EngineInput.h"
#include "e2e/GameTest.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/Engine.h"
#include "support/ConfigRestorer.h"

namespace {
using namespace std::chrono_literals;

// One dot 25 units straight ahead of the player.
const std::string longWalk = levelText({
    "LEVEL_WIDTH 10",
    "LEVEL_HEIGHT 30",
    "PLAYER_STARTING_ORIENTATION 5 1 N",
    "DOT 5 26",
});

// The ticks from rest to the win with Up held throughout, at the
// current frame rate, counted by the game's own rules with no window; and
// the least time one chain can take for them. Each tick is armed after the
// frame before it and fires a frame period later; GLUT counts whole
// milliseconds, so a timer may fire up to one early.
struct Walk {
    int ticks = 0;
    std::chrono::milliseconds fastest{0};
};

Walk walkAtCurrentRate(const std::string& level)
{
    std::istringstream in(level);
    Engine engine(LevelParser::parse(in, "level.txt").release());
    EngineInput up;
    up.setPlayerMovingForward(true);
    Walk walk;
    walk.ticks = 1;
    while (engine.tick(up) == TickResult::PLAYING && walk.ticks < 10000) {
        ++walk.ticks;
    }
    walk.fastest = std::chrono::milliseconds((walk.ticks - 1) * (Config::framePeriodMS() - 1));
    return walk;
}

// Every exposure and resize makes GLUT call the display callback on its own,
// while a tick is pending, and a quick pause and resume comes back before
// it fires. However many come, the world must keep the pace of one chain:
// only a walk that is too fast fails; a slow machine passes. At 20 frames a
// second the period dwarfs the time to draw a frame, so a second chain
// shows even on a loaded machine.
TEST_F(GameTest, RedrawsForTheWindowNeverQuickenTheWorld)
{
    writeFile("level.txt", longWalk);
    const Walk atSixty = walkAtCurrentRate(longWalk);
    Walk atTwenty;
    {
        ConfigRestorer restorer;
        for (int press = 0; press < 8; ++press) {
            Config::changeFrameRate(-5.0);
        }
        atTwenty = walkAtCurrentRate(longWalk);
    }
    ASSERT_GT(atTwenty.ticks, 50) << "the walk is too short to time";

    const int sizes[][2] = {{200, 150}, {120, 90}, {160, 120}, {100, 75}, {140, 105}};
    for (int run = 0; run < 4; ++run) {
        const bool slowed = run % 2 == 1;
        const Walk& walk = slowed ? atTwenty : atSixty;
        SCOPED_TRACE("launch " + std::to_string(run + 1) + (slowed ? " at 20 FPS" : " at 60 FPS"));
        launch();
        waitUntilPlaying();
        std::string expected;
        for (int press = 0; slowed && press < 8; ++press) {
            type("plus");
            expected += "Game speed up (" + std::to_string(std::max(20, 55 - 5 * press)) + " FPS)\n";
            ASSERT_TRUE(waitForOutput(expected)) << out();
        }
        hide();
        std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(show());
        for (const auto& size : sizes) {
            // Apart, so that GLUT redraws for each on its own.
            std::this_thread::sleep_for(100ms);
            ASSERT_TRUE(resize(size[0], size[1]));
        }
        std::this_thread::sleep_for(100ms);
        type("space");
        type("space");  // pause and resume within one frame period
        std::this_thread::sleep_for(100ms);

        auto start = std::chrono::steady_clock::now();
        hold("Up");
        // Resized all along the walk; the last resize may find the window gone.
        auto giveUp = start + patience;
        for (int i = 0; game->poll() && std::chrono::steady_clock::now() < giveUp; ++i) {
            std::this_thread::sleep_for(100ms);
            const auto& size = sizes[i % std::size(sizes)];
            resize(size[0], size[1], 1s);
        }
        ProcessResult result = finish();
        auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        release("Up");
        RecordProperty("walk_ms_" + std::to_string(run + 1), static_cast<int>(took.count()));

        EXPECT_EQ(0, result.exitStatus);
        EXPECT_EQ(expected + "YOU WIN!\n", result.out);
        EXPECT_GE(took.count(), walk.fastest.count()) << walk.ticks << " ticks took " << took.count() << " ms";
    }
}

}  // namespace
