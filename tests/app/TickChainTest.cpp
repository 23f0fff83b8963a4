#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/Config.h"
#include "app/TickChain.h"
#include "support/ConfigRestorer.h"

namespace {

// GLUT's side, played by hand: an armed timer waits until the test fires
// it; a fired tick posts a redraw, which GLUT makes at once.
class TickChainTest : public ::testing::Test {
protected:
    // GLUT calls the display callback: the frame is shown unless paused.
    void display()
    {
        if (!chain.paused()) {
            chain.frameShown();
        }
    }
    // One waiting timer fires: a tick, then the redraw it asked for.
    void fire()
    {
        ASSERT_GT(waiting, 0) << "no timer to fire";
        --waiting;
        chain.fired();
        display();
    }
    void space() { chain.togglePause(); }

    ConfigRestorer restorer;
    std::vector<int> armed;  // each armed timer's period, in ms
    int waiting = 0;         // timers armed and not yet fired
    int mostWaiting = 0;
    TickChain chain{[this](int periodMS) {
        armed.push_back(periodMS);
        ++waiting;
        mostWaiting = std::max(mostWaiting, waiting);
    }};
};

TEST_F(TickChainTest, FirstTickComesAfter17msAndAfter50msOnceSlowedToTwenty)
{
    chain.start();
    EXPECT_EQ(std::vector<int>{17}, armed);
    for (int press = 0; press < 8; ++press) {
        Config::changeFrameRate(-5.0);  // what '+' does
    }
    fire();
    EXPECT_EQ((std::vector<int>{17, 50}), armed);
}

TEST_F(TickChainTest, RedrawsWhileATickIsPendingArmNothing)
{
    chain.start();
    display();  // the window's first appearance
    display();  // a resize
    display();  // an exposure
    EXPECT_EQ(1u, armed.size());
    for (int tick = 0; tick < 5; ++tick) {
        fire();
        display();
    }
    EXPECT_EQ(6u, armed.size());
    EXPECT_EQ(1, waiting);
    EXPECT_EQ(1, mostWaiting);
}

TEST_F(TickChainTest, PauseStopsTheChainAndResumingArmsExactlyOne)
{
    chain.start();
    fire();
    space();
    fire();     // the tick pending at the pause still comes
    display();  // uncovered while paused
    EXPECT_EQ(0, waiting);
    EXPECT_EQ(2u, armed.size());

    space();
    EXPECT_EQ(1, waiting);
    EXPECT_EQ((std::vector<int>{17, 17, 17}), armed);
    fire();
    EXPECT_EQ(1, waiting);
    EXPECT_EQ(1, mostWaiting);
}

TEST_F(TickChainTest, SpaceTwiceWithinOnePeriodLeavesOneChain)
{
    chain.start();
    fire();
    space();
    space();  // before the pending tick fired
    EXPECT_FALSE(chain.paused());
    for (int tick = 0; tick < 5; ++tick) {
        fire();
    }
    EXPECT_EQ(1, waiting);
    EXPECT_EQ(1, mostWaiting);
}

}  // namespace
