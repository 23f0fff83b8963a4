/*
 * Checks that a DinoState can be copied without sharing its pose, and that DinoStep::move applied
 * to such copies follows the engine exactly. The first test establishes the independence that the
 * second needs: if the copies shared poses with the level, the look-ahead would move the real
 * game. The second test then runs copies and engine side by side on the same keys and rates and
 * compares the ends.
 */
#include <gtest/gtest.h>

#include <list>
#include <sstream>
#include <vector>

#include "app/EngineInput.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/ChaserAgent.h"
#include "sim/DinoState.h"
#include "sim/DinoStep.h"
#include "sim/Engine.h"
#include "app/MotionRates.h"
#include "sim/Orientation.h"

namespace {

// Compares doubles exactly on purpose: a copy or a look-ahead must not differ even in the last
// bit. Poses are compared by value, since the two objects hold different ones.
void expectSame(const DinoState& expected, const DinoState& actual)
{
    EXPECT_EQ(expected.getType(), actual.getType());
    EXPECT_EQ(expected.getVelocity(), actual.getVelocity());
    EXPECT_EQ(expected.getTurnVelocity(), actual.getTurnVelocity());
    EXPECT_EQ(expected.getMotionState(), actual.getMotionState());
    EXPECT_EQ(expected.getTurningState(), actual.getTurningState());
    EXPECT_EQ(expected.getOrientation()->getX(), actual.getOrientation()->getX());
    EXPECT_EQ(expected.getOrientation()->getY(), actual.getOrientation()->getY());
    EXPECT_EQ(expected.getOrientation()->getAngle(), actual.getOrientation()->getAngle());
}

TEST(DinoStateCopy, HasItsOwnPoseEqualToTheOriginal)
{
    const MotionRates rates = MotionRates::forFrameRate(35);
    DinoState original(new Orientation(1, 2, 3), BOT);
    original.setMovingBackward(rates);
    original.setTurningLeft(rates);
    DinoState copy(original);
    expectSame(original, copy);
    EXPECT_NE(original.getOrientation(), copy.getOrientation());
    // Moving the copy must leave the original's x at 1, which a shared pose would not.
    copy.evolve(NO_EFFECT);
    EXPECT_EQ(1, original.getOrientation()->getX());

    DinoState assigned(new Orientation(), PLAYER);
    // Assignment writes the values into the pose the target already has, so pointers fetched
    // earlier stay valid.
    Orientation* own = assigned.getOrientation();
    assigned = original;
    expectSame(original, assigned);
    EXPECT_EQ(own, assigned.getOrientation());
}

// A look-ahead on copies of the dinosaurs, moved by the step at the same
// rates, ends exactly where the game goes: mid-game speeds and turns and a
// bot's chase included.
TEST(DinoStep, ALookAheadOnCopiesEndsExactlyWhereTheGameGoes)
{
    std::istringstream text(
        "LEVEL_WIDTH 20\nLEVEL_HEIGHT 20\nPLAYER_STARTING_ORIENTATION 10 4 N\n"
        "NPC_STARTING_ORIENTATION 4 16 S\nBOX 10 7 3 0.5\nDOT 1 1\nDOT 19 19\n");
    // The raw pointer is kept after the engine takes the level, because the engine moves the
    // level's own dinosaurs and the test reads them there.
    Level* level = LevelParser::parse(text, "ahead.txt").release();
    Engine engine(level);
    const MotionRates rates = MotionRates::forFrameRate(25);
    EngineInput keys;
    keys.setPlayerMovingForward(true);
    keys.setPlayerTurningLeft(true);
    // Warms the game up so the copies start with speed and turn rate already built up, not from
    // rest.
    for (int t = 0; t < 20; ++t) {
        ASSERT_EQ(TickResult::PLAYING, engine.tick(keys, rates));
    }
    keys.setPlayerTurningLeft(false);

    DinoState player(*level->getInitPCState());
    DinoState bot(*level->getInitNPCState(0));
    // The agent is built on the two copies, so the copied bot chases the copied player and not the
    // one in the game.
    ChaserAgent agent(&bot, &player);
    std::vector<DinoState*> bots = {&bot};
    std::vector<ChaserAgent*> agents = {&agent};
    for (int t = 0; t < 40; ++t) {
        // The step runs before the engine's tick, so the effect it reads is the one in force as
        // that tick begins.
        DinoStep::move(keys, rates, engine.getEffect(), player, bots, agents, level->getInitPropSpecs(),
                       level->getWidth(), level->getHeight());
        ASSERT_EQ(TickResult::PLAYING, engine.tick(keys, rates));
    }
    expectSame(*level->getInitPCState(), player);
    expectSame(*level->getInitNPCState(0), bot);
}

}  // namespace
