#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "e2e/GameTest.h"
#include "support/SkyPixel.h"

namespace {
using namespace std::chrono_literals;

// No bots and the one dot off the player's path: the picture holds still
// until a key changes it.
const std::string still = levelText({
    "LEVEL_WIDTH 10",
    "LEVEL_HEIGHT 10",
    "PLAYER_STARTING_ORIENTATION 5 8 N",
    "DOT 0.5 0.5",
});

// Inside the display's panel, near the window's top-left corner.
const int PANEL_X = 12;
const int PANEL_Y = 12;

class HudKeys : public GameTest {
protected:
    void TearDown() override
    {
        unsetenv("TARNWICK_HUD");
        GameTest::TearDown();
    }
    // Polls until `done` holds, or time runs out.
    bool pollUntil(const std::function<bool()>& done)
    {
        auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    bool waitForSize(int width, int height)
    {
        return pollUntil([&] { return windowWidth() == width && windowHeight() == height; });
    }
    bool waitForPanel(bool shown)
    {
        return pollUntil([&] { return isSky(pixel(PANEL_X, PANEL_Y)) != shown; });
    }
    // Starts the game on the still level; returns its settled picture, or
    // "" when it never settles.
    std::string startStill()
    {
        writeFile("level.txt", still);
        launch();
        waitUntilPlaying();
        return HasFatalFailure() ? "" : waitForSteadyPicture();
    }
    void quit()
    {
        type("Escape");
        ProcessResult result = finish();
        EXPECT_EQ(0, result.exitStatus);
        EXPECT_EQ("Thanks for playing.\n", result.out);
    }
};

// Hidden at the start; H shows it in the corner, and H again gives back the
// very picture the game drew without it.
TEST_F(HudKeys, HShowsAndHidesIt)
{
    const std::string start = startStill();
    ASSERT_FALSE(start.empty()) << "no steady picture";
    ASSERT_TRUE(isSky(pixel(PANEL_X, PANEL_Y)));
    type("h");
    EXPECT_TRUE(waitForPanel(true)) << "H did not show the display";
    EXPECT_TRUE(isSky(pixel(400, 2)));
    type("H");
    EXPECT_TRUE(waitForPicture(start)) << "the second H left a trace";
    quit();
}

TEST_F(HudKeys, TheEnvironmentStartsItShown)
{
    setenv("TARNWICK_HUD", "1", 1);
    writeFile("level.txt", still);
    launch();
    waitUntilPlaying();
    EXPECT_TRUE(waitForPanel(true)) << "TARNWICK_HUD=1 did not show the display";
    type("h");
    EXPECT_TRUE(waitForPanel(false)) << "H did not hide the display";
    quit();
}

// F11 fills the screen with the picture at the screen's aspect, and F11
// again gives back the window as it was, drawn as before.
TEST_F(HudKeys, F11TogglesFullScreenAndBack)
{
    const std::string start = startStill();
    ASSERT_FALSE(start.empty()) << "no steady picture";
    ASSERT_EQ(800, windowWidth());

    type("F11");
    ASSERT_TRUE(waitForSize(1280, 1024)) << "now " << windowWidth() << " x " << windowHeight();
    EXPECT_TRUE(waitForPictureOtherThan(start));
    const std::string full = waitForSteadyPicture();
    ASSERT_EQ(1280u * 1024u * 3u, full.size());
    // Sky along the whole top edge, and not at the bottom: the frame fills
    // the screen rather than its old corner.
    for (int x : {5, 640, 1275}) {
        EXPECT_TRUE(isSky(pixel(x, 2))) << "top at x " << x;
        EXPECT_FALSE(isSky(pixel(x, 1021))) << "bottom at x " << x;
    }

    type("F11");
    ASSERT_TRUE(waitForSize(800, 600)) << "now " << windowWidth() << " x " << windowHeight();
    EXPECT_TRUE(waitForPicture(start)) << "the window came back drawn otherwise";
    quit();
}

}  // namespace
