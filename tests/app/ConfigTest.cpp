/*
 * Checks that a change of frame rate rescales the per-tick speeds, accelerations and durations in
 * Config, and that the rate stays within its limits. Those values are static and shared by the
 * whole process, and numbers such as 55 after one step down assume a start at 60, which is why the
 * fixture holds a ConfigRestorer. Two small checks of level file names and colour opacity stand
 * beside them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/Config.h"
#include "scene/ColorSpec.h"
#include "support/ConfigRestorer.h"

namespace {
const double PI = 3.141592653589793;

class ConfigTest : public ::testing::Test {
protected:
    ConfigRestorer restorer;
};

TEST_F(ConfigTest, FirstRateChangeRaisesTopSpeedsEvenWhenTheRateIsClamped)
{
    // 60 + 5 is clamped back to 60, yet the call still has to recompute the speeds: 10 a second
    // becomes 10 / 60 a tick.
    EXPECT_DOUBLE_EQ(60.0, Config::changeFrameRate(+5.0));
    EXPECT_DOUBLE_EQ(10.0 / 60.0, Config::PLAYER_MAX_FORWARD_VELOCITY);
    EXPECT_DOUBLE_EQ(-10.0 / 60.0, Config::PLAYER_MAX_BACKWARD_VELOCITY);
    EXPECT_DOUBLE_EQ(5.0 / 60.0, Config::BOT_MAX_FORWARD_VELOCITY);
    EXPECT_DOUBLE_EQ(-5.0 / 60.0, Config::BOT_MAX_BACKWARD_VELOCITY);
}

TEST_F(ConfigTest, LoweringTheRateRescalesEveryPerTickValue)
{
    EXPECT_DOUBLE_EQ(55.0, Config::changeFrameRate(-5.0));
    EXPECT_DOUBLE_EQ(55.0, Config::FRAME_RATE);
    EXPECT_DOUBLE_EQ(10.0 / 55.0, Config::PLAYER_MAX_FORWARD_VELOCITY);
    EXPECT_DOUBLE_EQ(0.2 / 55.0, Config::PLAYER_FORWARD_ACCELERATION);
    EXPECT_DOUBLE_EQ(-0.2 / 55.0, Config::BOT_BACKWARD_ACCELERATION);
    EXPECT_DOUBLE_EQ(PI / 55.0, Config::PLAYER_TURN_VELOCITY);
    EXPECT_DOUBLE_EQ(2.0943951023931953 / 55.0, Config::BOT_TURN_VELOCITY);
    // A duration in ticks grows with the rate where a speed shrinks: 5 seconds at 55 ticks a
    // second are 275 ticks.
    EXPECT_DOUBLE_EQ(275.0, Config::POWERUP_DURATION_IN_TICKS);
}

TEST_F(ConfigTest, RateStaysBetweenTwentyAndSixty)
{
    double rate = 0.0;
    // Eight steps of 5 lead from 60 down to 20; the other four push against the lower limit.
    for (int i = 0; i < 12; ++i) {
        rate = Config::changeFrameRate(-5.0);
    }
    EXPECT_DOUBLE_EQ(20.0, rate);
    EXPECT_DOUBLE_EQ(100.0, Config::POWERUP_DURATION_IN_TICKS);
    EXPECT_DOUBLE_EQ(0.5, Config::PLAYER_MAX_FORWARD_VELOCITY);
    for (int i = 0; i < 12; ++i) {
        rate = Config::changeFrameRate(+5.0);
    }
    EXPECT_DOUBLE_EQ(60.0, rate);
}

TEST_F(ConfigTest, FramePeriodIsTheRoundedTickLengthAtEveryRate)
{
    // Rates 20, 25, ..., 60 and their periods in milliseconds.
    const int periods[] = {50, 40, 33, 29, 25, 22, 20, 18, 17};
    // 1000 / 60 is 16.67, which rounds to 17; cutting off the fraction would give 16.
    EXPECT_EQ(17, Config::framePeriodMS());
    for (int i = 0; i < 8; ++i) {
        Config::changeFrameRate(-5.0);
    }
    // The rate is read before it is raised, so pass i sees 20 + 5 * i. At i = 3 that is 35, and
    // 1000 / 35 = 28.57 rounds to 29.
    for (int i = 0; i < 9; ++i) {
        EXPECT_DOUBLE_EQ(20.0 + 5.0 * i, Config::FRAME_RATE);
        EXPECT_EQ(periods[i], Config::framePeriodMS()) << "at rate " << Config::FRAME_RATE;
        Config::changeFrameRate(+5.0);
    }
}

TEST_F(ConfigTest, LevelOneIsTheOnlyLevel)
{
    EXPECT_EQ("l1.txt", Config::getFileForLevel(1));
    // GoogleTest makes this call in a child process, so the test program survives the end it
    // expects.
    EXPECT_DEATH(Config::getFileForLevel(2), "");
}

TEST(ColorSpecTest, OnlyAFourthComponentBelowOneMakesAColourTranslucent)
{
    EXPECT_TRUE(ColorSpec().isOpaque());
    EXPECT_TRUE(ColorSpec(0.5f, 0.0f, 0.0f).isOpaque());
    EXPECT_TRUE(ColorSpec(0.1f, 0.2f, 0.3f, 1.0f).isOpaque());
    EXPECT_FALSE(ColorSpec(0.1f, 0.2f, 0.3f, 0.99f).isOpaque());
}
}  // namespace
