/*
 * Drives single DinoState objects, and pairs of them, through intent calls, evolve, clipping and
 * crashing, and compares the result with figures worked out by hand. Intent calls such as
 * setMovingForward change the stored speed or turn rate; the pose follows when evolve is called.
 * Calls without rates take theirs from Config, which stands at sixty ticks a second at start-up,
 * while other tests pass AT_TWENTY for larger steps. Speeds that are clamped or set outright are
 * compared exactly, and sums that gather rounding get a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/Config.h"
#include "sim/DinoState.h"
#include "app/MotionRates.h"
#include "sim/Orientation.h"
#include "support/ConfigRestorer.h"

namespace {

// The turn rates are compared exactly with fractions of this value, so dropping digits here would
// fail those checks.
const double PI = 3.141592653589793;

// The figures after a change to 20 ticks a second.
const MotionRates AT_TWENTY = MotionRates::forFrameRate(20);

// Holds nothing and only names the suite. googletest does not let TEST and TEST_F share a suite
// name, so the plain TEST further down needs one of its own.
class DinoStateTest : public ::testing::Test {};

// Comparing the pointers shows that the pose is kept, not copied. No test here deletes the pose it
// hands over, so give each DinoState a fresh heap object and never share one between two.
TEST_F(DinoStateTest, StartsAtRestAndOwnsItsPose)
{
    Orientation* pose = new Orientation(1, 2, 3);
    DinoState dino(pose, BOT);
    EXPECT_EQ(pose, dino.getOrientation());
    EXPECT_EQ(BOT, dino.getType());
    EXPECT_EQ(NOT_MOVING, dino.getMotionState());
    EXPECT_EQ(NOT_TURNING, dino.getTurningState());
    EXPECT_EQ(0, dino.getVelocity());
    EXPECT_EQ(0, dino.getTurnVelocity());
}

// One tick adds 0.2 / 60, so forty ticks should give 8 / 60 on paper. The rounded sum stays a hair
// below that, and the forty-first tick overshoots and is clamped to the exact top. Adding up the
// speed in another way could move that boundary by a tick.
TEST_F(DinoStateTest, ForwardAcceleratesToExactlyTheTopSpeedFromTheFortyFirstTick)
{
    DinoState player(new Orientation(), PLAYER);
    for (int tick = 1; tick <= 40; ++tick) {
        player.setMovingForward();
        EXPECT_LT(player.getVelocity(), 8.0 / 60) << "tick " << tick;
    }
    EXPECT_NEAR(40 * 0.2 / 60, player.getVelocity(), 1e-12);
    for (int tick = 41; tick <= 60; ++tick) {
        player.setMovingForward();
        EXPECT_EQ(8.0 / 60, player.getVelocity()) << "tick " << tick;
    }
    EXPECT_EQ(MOVING_FORWARD, player.getMotionState());
}

// The second loop starts at full forward speed, so it covers both the way down through zero and
// the clamp on the negative side.
TEST_F(DinoStateTest, BotsAccelerateToTheirOwnTopSpeeds)
{
    DinoState bot(new Orientation(), BOT);
    for (int tick = 0; tick < 100; ++tick) {
        bot.setMovingForward();
    }
    EXPECT_EQ(4.0 / 60, bot.getVelocity());
    for (int tick = 0; tick < 100; ++tick) {
        bot.setMovingBackward();
    }
    EXPECT_EQ(-4.0 / 60, bot.getVelocity());
    EXPECT_EQ(MOVING_BACKWARD, bot.getMotionState());
}

TEST_F(DinoStateTest, BackwardSlowsAForwardDinosaurGraduallyThenClampsAtTheBackwardTop)
{
    DinoState player(new Orientation(), PLAYER);
    player.setMovingForward();
    player.setMovingForward();
    player.setMovingBackward();
    // Two steps forward and one back leave one step of 0.2 / 60: the key subtracts from the speed
    // and does not jump to a backward one.
    EXPECT_NEAR(0.2 / 60, player.getVelocity(), 1e-15);
    for (int tick = 0; tick < 100; ++tick) {
        player.setMovingBackward();
    }
    EXPECT_EQ(-8.0 / 60, player.getVelocity());
}

// Drag at sixty is at least the top speed of 8 / 60, so one call reaches zero. It must stop there
// and not swing to the other sign, which is why a second call at rest and a release from full
// backward speed are checked too.
TEST_F(DinoStateTest, ReleasingAtTopSpeedStopsWithinOneTickAtSixty)
{
    DinoState player(new Orientation(), PLAYER);
    for (int tick = 0; tick < 41; ++tick) {
        player.setMovingForward();
    }
    player.stopMoving();
    EXPECT_EQ(0, player.getVelocity());
    EXPECT_EQ(NOT_MOVING, player.getMotionState());
    player.stopMoving();
    EXPECT_EQ(0, player.getVelocity());
    for (int tick = 0; tick < 41; ++tick) {
        player.setMovingBackward();
    }
    player.stopMoving();
    EXPECT_EQ(0, player.getVelocity());
}

TEST_F(DinoStateTest, AtTwentyTheDragTakesThreeTicks)
{
    DinoState player(new Orientation(), PLAYER);
    for (int tick = 0; tick < 100; ++tick) {
        player.setMovingForward(AT_TWENTY);
    }
    // Fatal on failure, because the three drag steps below are counted from this value.
    ASSERT_EQ(0.5, player.getVelocity());
    player.stopMoving(AT_TWENTY);
    EXPECT_DOUBLE_EQ(0.3, player.getVelocity());
    player.stopMoving(AT_TWENTY);
    EXPECT_NEAR(0.1, player.getVelocity(), 1e-12);
    // Each call takes off 0.2: 0.5, 0.3, 0.1. A full third step would give -0.1, so the speed is
    // set to exactly zero instead.
    player.stopMoving(AT_TWENTY);
    EXPECT_EQ(0, player.getVelocity());
}

TEST_F(DinoStateTest, ANewTopSpeedClampsOnlyWhenTheKeyAddsAcceleration)
{
    DinoState player(new Orientation(), PLAYER);
    for (int tick = 0; tick < 100; ++tick) {
        player.setMovingForward(AT_TWENTY);
    }
    EXPECT_EQ(0.5, player.getVelocity());
    // At sixty the top is 10 / 60, about 0.167, well under the stored 0.5. The speed is cut to the
    // new top in a single call and is not worn down by drag.
    player.setMovingForward(MotionRates::forFrameRate(60));
    EXPECT_EQ(10.0 / 60, player.getVelocity());
}

// The intent operations without rates read Config at each call: a rate
// change between two calls governs the next one.
TEST(DinoStateConfig, OperationsWithoutRatesFollowAFrameRateChangeAtOnce)
{
    // Declared first so that the start-up tuning comes back when the test ends; otherwise later
    // tests in the same process would run at twenty.
    ConfigRestorer restorer;
    DinoState player(new Orientation(), PLAYER);
    player.setTurningRight();
    EXPECT_EQ(PI / 60, player.getTurnVelocity());
    // The argument is a difference, not a rate: 60 - 40 = 20.
    Config::changeFrameRate(-40);
    player.setTurningRight();
    EXPECT_EQ(PI / 20, player.getTurnVelocity());
    for (int tick = 0; tick < 100; ++tick) {
        player.setMovingForward();
    }
    EXPECT_EQ(0.5, player.getVelocity());
    player.stopMoving();
    EXPECT_DOUBLE_EQ(0.3, player.getVelocity());
}

// Turning has no build-up or drag: one call sets the full rate, going from left to right needs no
// pass through zero, and stopping drops it to zero. Left is negative, right is positive.
TEST_F(DinoStateTest, TurningSetsTheRateAtOnce)
{
    DinoState player(new Orientation(), PLAYER);
    player.setTurningLeft();
    EXPECT_EQ(TURNING_LEFT, player.getTurningState());
    EXPECT_EQ(-PI / 60, player.getTurnVelocity());
    player.setTurningRight();
    EXPECT_EQ(TURNING_RIGHT, player.getTurningState());
    EXPECT_EQ(PI / 60, player.getTurnVelocity());
    player.stopTurning();
    EXPECT_EQ(NOT_TURNING, player.getTurningState());
    EXPECT_EQ(0, player.getTurnVelocity());
    DinoState bot(new Orientation(), BOT);
    bot.setTurningRight();
    EXPECT_EQ(2.0943951023931953 / 60, bot.getTurnVelocity());
}

// One tick gives a speed of 0.2 / 20 = 0.01 and a turn of pi / 20. Had the move come before the
// turn, it would have run along heading 0 and y would still be 1.
TEST_F(DinoStateTest, EvolveTurnsFirstThenMovesAlongTheNewHeading)
{
    // A big per-tick turn: pi / 20.
    DinoState player(new Orientation(1, 1, 0), PLAYER);
    player.setMovingForward(AT_TWENTY);
    player.setTurningRight(AT_TWENTY);
    player.evolve(NO_EFFECT);
    double a = PI / 20;
    EXPECT_DOUBLE_EQ(a, player.getOrientation()->getAngle());
    EXPECT_DOUBLE_EQ(1 + std::cos(a) * 0.01, player.getOrientation()->getX());
    EXPECT_DOUBLE_EQ(1 + std::sin(a) * 0.01, player.getOrientation()->getY());
}

// The heading is kept from going negative: 0 - pi / 60 comes back as 2 pi - pi / 60.
TEST_F(DinoStateTest, EvolveWrapsTheHeadingWhenTurningLeftFromZero)
{
    DinoState player(new Orientation(0, 0, 0), PLAYER);
    player.setTurningLeft();
    player.evolve(NO_EFFECT);
    EXPECT_DOUBLE_EQ(2 * PI - PI / 60, player.getOrientation()->getAngle());
}

// One row of the effect table: who is moved, under which effect, and how the step in evolve should
// scale. A turn factor of -1 means the bot turns the opposite way while still moving forward.
struct EffectCase {
    const char* name;
    CharacterType type;
    PowerupEffect effect;
    double distanceFactor;  // of the stored speed
    double turnFactor;      // of the stored turn rate
};

// googletest finds this by argument-dependent lookup and prints the name in failure messages,
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const EffectCase& c, std::ostream* os)
{
    *os << c.name;
}

class DinoEffect : public ::testing::TestWithParam<EffectCase> {};

// The factors are applied during evolve alone. For a player with the speed effect, the heading
// goes from 1 to 1 + 2 x pi / 20 and the distance is twice the stored speed, yet both stored
// values stay as they were, so an effect leaves nothing to undo when it ends.
TEST_P(DinoEffect, ChangesOnlyTheMovementOfItsTarget)
{
    const EffectCase& c = GetParam();
    DinoState dino(new Orientation(0, 0, 1), c.type);
    dino.setMovingForward(AT_TWENTY);
    dino.setTurningRight(AT_TWENTY);
    double v = dino.getVelocity();
    double w = dino.getTurnVelocity();
    dino.evolve(c.effect);
    double a = 1 + c.turnFactor * w;
    EXPECT_DOUBLE_EQ(a, dino.getOrientation()->getAngle());
    EXPECT_NEAR(std::cos(a) * c.distanceFactor * v, dino.getOrientation()->getX(), 1e-15);
    EXPECT_NEAR(std::sin(a) * c.distanceFactor * v, dino.getOrientation()->getY(), 1e-15);
    // The stored values and the reported intent never change.
    EXPECT_EQ(v, dino.getVelocity());
    EXPECT_EQ(w, dino.getTurnVelocity());
    EXPECT_EQ(TURNING_RIGHT, dino.getTurningState());
}

// Speed acts on the player alone, freeze and fear on bots alone; the remaining pairs must behave
// as with no effect. The lambda turns each name into part of the test name, so names must be
// unique and contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(DinoState, DinoEffect,
                         ::testing::Values(EffectCase{"PlayerPlain", PLAYER, NO_EFFECT, 1, 1},
                                           EffectCase{"PlayerSpeed", PLAYER, SPEED_EFFECT, 2, 2},
                                           EffectCase{"PlayerFreeze", PLAYER, FREEZE_EFFECT, 1, 1},
                                           EffectCase{"PlayerFear", PLAYER, FEAR_EFFECT, 1, 1},
                                           EffectCase{"BotPlain", BOT, NO_EFFECT, 1, 1},
                                           EffectCase{"BotSpeed", BOT, SPEED_EFFECT, 1, 1},
                                           EffectCase{"BotFreeze", BOT, FREEZE_EFFECT, 0, 0},
                                           EffectCase{"BotFear", BOT, FEAR_EFFECT, 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Freezing blocks the step, not the acceleration: after thirty frozen ticks the bot has not moved
// but already holds its top speed, so its first free tick covers the full 4 / 60.
TEST_F(DinoStateTest, AFrozenBotKeepsGainingSpeedAndMovesAtTopSpeedOnceThawed)
{
    DinoState bot(new Orientation(2, 2, 0), BOT);
    for (int tick = 0; tick < 30; ++tick) {
        bot.setMovingForward();
        bot.evolve(FREEZE_EFFECT);
    }
    EXPECT_EQ(2, bot.getOrientation()->getX());
    EXPECT_EQ(2, bot.getOrientation()->getY());
    EXPECT_EQ(4.0 / 60, bot.getVelocity());
    bot.setMovingForward();
    bot.evolve(NO_EFFECT);
    EXPECT_DOUBLE_EQ(2 + 4.0 / 60, bot.getOrientation()->getX());
}

struct ClipCase {
    double x, y, expectedX, expectedY;
};

// Each axis is clamped by itself, so (-0.1, 12) becomes (0, 10). Points on the border count as
// inside, and the heading is untouched.
TEST_F(DinoStateTest, ClipPositionKeepsInsideTheRectangle)
{
    const ClipCase cases[] = {
        {-0.1, 12, 0, 10}, {11, -3, 10, 0}, {5, 5, 5, 5}, {0, 10, 0, 10}, {10.5, 10.5, 10, 10},
    };
    for (const ClipCase& c : cases) {
        DinoState dino(new Orientation(c.x, c.y, 2), PLAYER);
        dino.clipPosition(0, 0, 10, 10);
        EXPECT_EQ(c.expectedX, dino.getOrientation()->getX()) << c.x << "," << c.y;
        EXPECT_EQ(c.expectedY, dino.getOrientation()->getY()) << c.x << "," << c.y;
        EXPECT_EQ(2, dino.getOrientation()->getAngle());
    }
}

// The limit is strict: at a distance of exactly 0.8 there is no hit, at 0.79 there is. Two
// dinosaurs on the same spot do hit, which matters because a crash cannot separate them.
TEST_F(DinoStateTest, DinosaursTouchOnlyCloserThanTwoRadii)
{
    DinoState a(new Orientation(0, 0, 0), PLAYER);
    DinoState b(new Orientation(0.8, 0, 0), BOT);
    EXPECT_FALSE(a.isHittingOtherDino(&b));
    b.getOrientation()->setX(0.79);
    EXPECT_TRUE(a.isHittingOtherDino(&b));
    EXPECT_TRUE(b.isHittingOtherDino(&a));
    b.getOrientation()->setX(0);
    EXPECT_TRUE(a.isHittingOtherDino(&b));
}

TEST_F(DinoStateTest, CrashPushesEachHalfOfDTimesTheOffset)
{
    DinoState a(new Orientation(1, 1, 0.5), PLAYER);
    DinoState b(new Orientation(1.5, 1, 0.7), BOT);
    // The distance d is 0.5 and the offset is 0.5 along x, so each moves 0.5 x 0.5 x 0.5 = 0.125,
    // in opposite directions.
    a.crashWithDino(&b);
    EXPECT_DOUBLE_EQ(0.875, a.getOrientation()->getX());
    EXPECT_DOUBLE_EQ(1.625, b.getOrientation()->getX());
    EXPECT_EQ(1, a.getOrientation()->getY());
    EXPECT_EQ(1, b.getOrientation()->getY());
    EXPECT_EQ(0.5, a.getOrientation()->getAngle());
    EXPECT_EQ(0.7, b.getOrientation()->getAngle());

    DinoState c(new Orientation(0, 0, 0), BOT);
    DinoState d(new Orientation(0.3, 0.4, 0), BOT);
    c.crashWithDino(&d);  // d = 0.5, each moves 0.25 x the offset
    EXPECT_DOUBLE_EQ(-0.075, c.getOrientation()->getX());
    EXPECT_DOUBLE_EQ(-0.1, c.getOrientation()->getY());
    EXPECT_DOUBLE_EQ(0.375, d.getOrientation()->getX());
    EXPECT_DOUBLE_EQ(0.5, d.getOrientation()->getY());
}

// At 0.8 the two do not touch, so nothing is pushed. On the same spot the offset is zero and gives
// no direction, so both stay put, and the coordinates must not turn into NaN.
TEST_F(DinoStateTest, CrashLeavesApartOrCoincidentDinosaursInPlace)
{
    DinoState a(new Orientation(0, 0, 0), PLAYER);
    DinoState b(new Orientation(0.8, 0, 0), BOT);
    a.crashWithDino(&b);
    EXPECT_EQ(0, a.getOrientation()->getX());
    EXPECT_EQ(0.8, b.getOrientation()->getX());
    b.getOrientation()->setX(0);
    a.crashWithDino(&b);
    EXPECT_EQ(0, a.getOrientation()->getX());
    EXPECT_EQ(0, b.getOrientation()->getX());
}

}  // namespace
