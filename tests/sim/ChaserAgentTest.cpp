/*
 * Checks how a chasing bot steers: each case gives a heading and a target, runs one control step
 * and compares the intent left in the bot's state. The agent only sets motion and turning here;
 * positions must stay as they were.
 */
#include <gtest/gtest.h>

#include "sim/ChaserAgent.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"

namespace {

struct ChaseCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // In radians: 0 looks along +x and the angle grows towards +y.
    double botAngle;
    double targetX;
    double targetY;
    TurningState expected;
};

void PrintTo(const ChaseCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChaserAgentSteer : public ::testing::TestWithParam<ChaseCase> {};

// The bot sits at the origin.
TEST_P(ChaserAgentSteer, GoesFullAheadAndTurnsTowardsTheTarget)
{
    const ChaseCase& c = GetParam();
    DinoState bot(new Orientation(0, 0, c.botAngle), BOT);
    DinoState player(new Orientation(c.targetX, c.targetY, 0), PLAYER);
    // A turn left over from before must be overwritten, which the cases expecting a right turn
    // prove.
    bot.setTurningLeft();
    ChaserAgent agent(&bot, &player);
    agent.control();
    EXPECT_EQ(MOVING_FORWARD, bot.getMotionState());
    EXPECT_EQ(c.expected, bot.getTurningState());
    EXPECT_GT(bot.getVelocity(), 0);
    // Steering never moves anyone.
    EXPECT_EQ(0, bot.getOrientation()->getX());
    EXPECT_EQ(c.targetX, player.getOrientation()->getX());
}

// The sign of the cross product of heading and target offset predicts the side. Facing (0, 1) with
// the target at (3, 0) gives 0 * 0 - 1 * 3 = -3, so left; positive gives right, and so does zero,
// straight ahead or behind.
INSTANTIATE_TEST_SUITE_P(ChaserAgent, ChaserAgentSteer,
                         ::testing::Values(ChaseCase{"TargetOnGrowingHeadingSide", 0, 0, 1, TURNING_RIGHT},
                                           ChaseCase{"TargetOnShrinkingHeadingSide", 0, 0, -1, TURNING_LEFT},
                                           ChaseCase{"StraightAheadTurnsRight", 0, 2, 0, TURNING_RIGHT},
                                           ChaseCase{"StraightBehindTurnsRight", 0, -2, 0, TURNING_RIGHT},
                                           ChaseCase{"FacingNorthTargetEast", 1.5707963267948966, 3, 0, TURNING_LEFT},
                                           ChaseCase{"FacingWestTargetSouth", 3.141592653589793, -1, -1,
                                                     TURNING_RIGHT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
