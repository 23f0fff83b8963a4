/*
 * Runs whole games on small levels written as text and checks what one Engine tick does, and in
 * which order: movement, props, dots, bots, powerups, effect count and the final result. The
 * fixture parses a level, keeps pointers to the live dinosaurs and prop lists, and lets each test
 * press keys, tick and read the world through them. Several tests place dinosaurs by hand between
 * ticks, often with the bots frozen, so that a single rule decides the outcome. Positions are
 * given in world x and mirrored for the level text.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "app/Config.h"
#include "app/EngineInput.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/DinoState.h"
#include "sim/Engine.h"
#include "sim/GameState.h"
#include "app/MotionRates.h"
#include "sim/Orientation.h"
#include "sim/PropSpec.h"
#include "support/ConfigRestorer.h"

namespace {

// Level text is written in world x: the width of 100 with x mirrored back.
std::string world(const std::string& body)
{
    // The mirroring in fx() subtracts from the same width of 100, so the two must change together.
    return "LEVEL_WIDTH 100\nLEVEL_HEIGHT 100\n" + body;
}

// The caller owns the returned engine. The parsed level is released from its smart pointer and
// handed to the engine, so nothing here deletes it.
Engine* engineFor(const std::string& text)
{
    std::istringstream in(text);
    return new Engine(LevelParser::parse(in, "test.txt").release());
}

// Mirrors a world x into the level file's x.
std::string fx(double worldX)
{
    std::ostringstream s;
    // Seventeen significant digits carry a double through text unchanged, so a position such as
    // 99.999 is not rounded further on its way into the level.
    s.precision(17);
    s << 100 - worldX;
    return s.str();
}

// Only x is mirrored: at(80, 70) gives "20 70".
std::string at(double x, double y)
{
    std::ostringstream s;
    s.precision(17);
    s << fx(x) << " " << y;
    return s.str();
}

// A far dot keeps every game below from being won by accident.
const std::string FAR_DOT = "DOT " + std::string("10 90") + "\n";

// Holds one engine and direct pointers into its world. The pointers are valid only after load()
// and only while the engine lives.
class EngineTest : public ::testing::Test {
protected:
    // Call it once per test: bots are appended to the vector and nothing clears it, so a second
    // call would leave pointers into the first engine's world. The pointers are copied out before
    // the snapshot is deleted, which leaves the dinosaurs and prop lists themselves alive.
    void load(const std::string& body)
    {
        engine.reset(engineFor(world(body)));
        GameState* state = engine->getInitialState();
        player = state->getPlayerState();
        for (DinoState* bot : *state->getNPCStates()) {
            bots.push_back(bot);
        }
        dots = state->getDots();
        powerups = state->getPowerups();
        delete state;
    }

    Orientation* pose() { return player->getOrientation(); }

    std::unique_ptr<Engine> engine;
    EngineInput input;
    DinoState* player = nullptr;
    std::vector<DinoState*> bots;
    // The engine's own lists, in the order of the level text, so front() and back() pick out the
    // first and last item written there.
    std::list<PropSpec*>* dots = nullptr;
    std::list<PropSpec*>* powerups = nullptr;
};

TEST_F(EngineTest, StartsUnblockedVulnerableAndWithoutEffect)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\n" + FAR_DOT + "DOT 20 20\n");
    EXPECT_FALSE(engine->isBlocked());
    EXPECT_FALSE(engine->isInvincible());
    EXPECT_EQ(NO_EFFECT, engine->getEffect());
    EXPECT_EQ(0, engine->getEffectTicksLeft());
    EXPECT_EQ(2, engine->getDotsLeft());
}

TEST_F(EngineTest, PlayerMovesEatsDotsAndIsKeptInsideTheWorld)
{
    // One step of 0.2 / 60 from 99.999 would end near 100.002, so x is clipped to exactly 100. The
    // near dot is about 0.22 away and is eaten; the far dot, first in the list, stays.
    load("PLAYER_STARTING_ORIENTATION " + at(99.999, 50) + " E\n" + FAR_DOT + "DOT " + at(99.9, 50.2) + "\n");
    input.setPlayerMovingForward(true);
    EXPECT_EQ(TickResult::PLAYING, engine->tick(input));
    EXPECT_EQ(100, pose()->getX());
    EXPECT_EQ(50, pose()->getY());
    EXPECT_EQ(1, engine->getDotsLeft());
    EXPECT_FALSE(dots->back()->isActive());
    EXPECT_TRUE(dots->front()->isActive());
}

// With opposing keys held together one of them wins outright; they do not cancel each other.
TEST_F(EngineTest, ForwardWinsOverBackwardAndLeftOverRight)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\n" + FAR_DOT);
    input.setPlayerMovingForward(true);
    input.setPlayerMovingBackward(true);
    input.setPlayerTurningLeft(true);
    input.setPlayerTurningRight(true);
    engine->tick(input);
    EXPECT_EQ(MOVING_FORWARD, player->getMotionState());
    EXPECT_EQ(TURNING_LEFT, player->getTurningState());
    EXPECT_GT(player->getVelocity(), 0);
    EXPECT_GT(pose()->getAngle(), 3);  // wrapped from 0 to just below 2 pi
}

TEST_F(EngineTest, NoKeysStopsThePlayer)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\n" + FAR_DOT);
    input.setPlayerMovingBackward(true);
    input.setPlayerTurningRight(true);
    engine->tick(input);
    EXPECT_EQ(MOVING_BACKWARD, player->getMotionState());
    EXPECT_EQ(TURNING_RIGHT, player->getTurningState());
    // A fresh EngineInput has no key pressed. The single backward step is small enough for the
    // drag to remove in this one tick.
    engine->tick(EngineInput());
    EXPECT_EQ(NOT_MOVING, player->getMotionState());
    EXPECT_EQ(NOT_TURNING, player->getTurningState());
    EXPECT_EQ(0, player->getVelocity());
}

// The first tick puts an effect, a speed and an eaten dot in place, so that there is something a
// blocked tick could wrongly change.
TEST_F(EngineTest, BlockedTicksChangeNothing)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\n" + "NPC_STARTING_ORIENTATION " + at(60, 60) + " W\n" +
         FAR_DOT + "DOT " + at(50.3, 50) + "\nFREEZE_POWERUP " + at(50, 50) + "\n");
    input.setPlayerMovingForward(true);
    engine->tick(input);
    ASSERT_EQ(FREEZE_EFFECT, engine->getEffect());
    ASSERT_EQ(1, engine->getDotsLeft());
    double x = pose()->getX();
    double v = player->getVelocity();
    double botX = bots[0]->getOrientation()->getX();
    double botV = bots[0]->getVelocity();

    engine->toggleBlocked();
    // More ticks than the 300 of the effect, so a count that kept running would have ended it.
    for (int tick = 0; tick < 500; ++tick) {
        EXPECT_EQ(TickResult::PLAYING, engine->tick(input));
    }
    EXPECT_EQ(x, pose()->getX());
    EXPECT_EQ(v, player->getVelocity());
    EXPECT_EQ(botX, bots[0]->getOrientation()->getX());
    EXPECT_EQ(botV, bots[0]->getVelocity());
    EXPECT_EQ(FREEZE_EFFECT, engine->getEffect());
    EXPECT_EQ(300, engine->getEffectTicksLeft());
    EXPECT_EQ(1, engine->getDotsLeft());
    EXPECT_TRUE(dots->front()->isActive());

    engine->toggleBlocked();
    engine->tick(input);
    EXPECT_EQ(299, engine->getEffectTicksLeft());
    EXPECT_GT(pose()->getX(), x);
}

// The dot, the bot and the powerup are all within reach in the same tick. Winning is settled
// before bots and powerups are looked at, so the bot does not turn it into a loss and the powerup
// stays active.
TEST_F(EngineTest, TheLastDotWinsEvenWhenABotTouchesInTheSameTickAndNoPowerupIsTaken)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\nNPC_STARTING_ORIENTATION " + at(50.2, 50) + " W\nDOT " +
         at(50, 50) + "\nSPEED_POWERUP " + at(50, 50) + "\n");
    EXPECT_EQ(TickResult::WON, engine->tick(input));
    EXPECT_EQ(0, engine->getDotsLeft());
    EXPECT_TRUE(powerups->front()->isActive());
    EXPECT_EQ(NO_EFFECT, engine->getEffect());
}

TEST_F(EngineTest, ALevelWithoutDotsIsWonByTheFirstUnblockedTick)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\n");
    // With no dots left the game counts as won, but a blocked tick returns before that check and
    // still reports PLAYING.
    engine->toggleBlocked();
    EXPECT_EQ(TickResult::PLAYING, engine->tick(input));
    engine->toggleBlocked();
    EXPECT_EQ(TickResult::WON, engine->tick(input));
}

TEST_F(EngineTest, ABotTouchingThePlayerLoses)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\nNPC_STARTING_ORIENTATION " + at(51, 50) + " W\n" + FAR_DOT);
    TickResult result = TickResult::PLAYING;
    int ticks = 0;
    // The cap of 100 ticks ends the loop even if the bot never reaches the player.
    while (result == TickResult::PLAYING && ticks < 100) {
        result = engine->tick(input);
        ++ticks;
    }
    EXPECT_EQ(TickResult::LOST, result);
    EXPECT_LT(pose()->getX() - bots[0]->getOrientation()->getX(), 0.8);
}

// The pickup sets the count to 300 after the bots have moved. Each later tick counts down before
// they move, so ticks 1 to 299 still see a freeze, and in tick 300 the count reaches zero and the
// bot moves again.
TEST_F(EngineTest, AtSixtyAFreezeHoldsTheBotsFor299Ticks)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\nNPC_STARTING_ORIENTATION " + at(80, 80) + " S\n" + FAR_DOT +
         "FREEZE_POWERUP " + at(50, 50) + "\n");
    engine->tick(input);  // the pickup tick: the bot has already moved
    ASSERT_EQ(FREEZE_EFFECT, engine->getEffect());
    ASSERT_EQ(300, engine->getEffectTicksLeft());
    Orientation* bot = bots[0]->getOrientation();
    double x = bot->getX();
    double y = bot->getY();
    double angle = bot->getAngle();
    for (int tick = 1; tick <= 299; ++tick) {
        engine->tick(input);
        ASSERT_EQ(x, bot->getX()) << "tick " << tick;
        ASSERT_EQ(y, bot->getY()) << "tick " << tick;
        ASSERT_EQ(angle, bot->getAngle()) << "tick " << tick;
    }
    EXPECT_EQ(FREEZE_EFFECT, engine->getEffect());
    engine->tick(input);
    EXPECT_EQ(NO_EFFECT, engine->getEffect());
    EXPECT_NE(y, bot->getY());
}

// The speed powerup lies 1 away and is out of reach at first. Ten ticks take the count from 300 to
// 290; the second pickup sets it back to 300 and does not add to the 290.
TEST_F(EngineTest, ANewPowerupReplacesTheEffectAndRestartsTheCount)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\n" + FAR_DOT + "FEAR_POWERUP " + at(50, 50) +
         "\nSPEED_POWERUP " + at(51, 50) + "\n");
    engine->tick(input);
    ASSERT_EQ(FEAR_EFFECT, engine->getEffect());
    for (int tick = 0; tick < 10; ++tick) {
        engine->tick(input);
    }
    EXPECT_EQ(290, engine->getEffectTicksLeft());
    pose()->setX(51);
    engine->tick(input);
    EXPECT_EQ(SPEED_EFFECT, engine->getEffect());
    EXPECT_EQ(300, engine->getEffectTicksLeft());
    EXPECT_FALSE(powerups->front()->isActive());
    EXPECT_FALSE(powerups->back()->isActive());
}

// Both are taken in the same tick and each overwrites the effect, so the one written last in the
// level remains.
TEST_F(EngineTest, OfTwoPowerupsInOneTickTheLastInListOrderDecides)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\n" + FAR_DOT + "SPEED_POWERUP " + at(50, 50) +
         "\nFREEZE_POWERUP " + at(50.1, 50) + "\n");
    engine->tick(input);
    EXPECT_EQ(FREEZE_EFFECT, engine->getEffect());
}

// The count is in ticks, not seconds: going to twenty ticks a second takes it from 300 to 299 and
// does not rescale it to 100, so the effect then lasts longer in real time.
TEST_F(EngineTest, TheEffectCountKeepsItsTicksAcrossARateChange)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\n" + FAR_DOT + "SPEED_POWERUP " + at(50, 50) + "\n");
    engine->tick(input);
    engine->tick(input, MotionRates::forFrameRate(20));
    EXPECT_EQ(299, engine->getEffectTicksLeft());
}

// The tick reads Config once at its start: a change between two ticks
// governs the whole of the next.
TEST_F(EngineTest, AFrameRateChangeGovernsTheNextTick)
{
    ConfigRestorer restorer;
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\n" + FAR_DOT);
    input.setPlayerTurningRight(true);
    input.setPlayerMovingForward(true);
    engine->tick(input);
    EXPECT_EQ(Config::PLAYER_TURN_VELOCITY, player->getTurnVelocity());
    Config::changeFrameRate(-40);
    engine->tick(input);
    // Config is read again here, after the change, so this compares with the new rate.
    EXPECT_EQ(Config::PLAYER_TURN_VELOCITY, player->getTurnVelocity());
    // One step at each rate: 0.2 / 60 + 0.2 / 20, about 0.0133.
    EXPECT_DOUBLE_EQ(0.2 / 60 + 0.2 / 20, player->getVelocity());
}

// Powerups are taken after the player has moved, so the pickup tick covers the plain speed. The
// next tick covers twice the stored speed, which itself has only grown by a normal step.
TEST_F(EngineTest, SpeedEffectActsFromTheTickAfterThePickup)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\n" + FAR_DOT + "SPEED_POWERUP " + at(50.1, 50) + "\n");
    input.setPlayerMovingForward(true);
    engine->tick(input);  // moves one step at normal speed, then takes the powerup
    double v = player->getVelocity();
    EXPECT_DOUBLE_EQ(50 + v, pose()->getX());
    ASSERT_EQ(SPEED_EFFECT, engine->getEffect());
    double x = pose()->getX();
    engine->tick(input);
    EXPECT_DOUBLE_EQ(x + 2 * player->getVelocity(), pose()->getX());
}

// The player is first carried to the powerup at (10, 10) to start the freeze, then both are put
// 0.5 apart. Each is pushed by 0.5 x 0.5 x 0.5 = 0.125, to 49.875 and 50.625, and the touch does
// not end the game.
TEST_F(EngineTest, InvinciblePlayerIsPushedInsteadOfLosing)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\nNPC_STARTING_ORIENTATION " + at(50.5, 50) + " N\n" +
         FAR_DOT + "FREEZE_POWERUP " + at(10, 10) + "\n");
    engine->toggleInvincible();
    // Freeze the bot so only the push moves it.
    pose()->setX(10);
    pose()->setY(10);
    engine->tick(input);
    pose()->setX(50);
    pose()->setY(50);
    ASSERT_EQ(FREEZE_EFFECT, engine->getEffect());
    bots[0]->getOrientation()->setX(50.5);
    bots[0]->getOrientation()->setY(50);
    EXPECT_EQ(TickResult::PLAYING, engine->tick(input));
    EXPECT_DOUBLE_EQ(49.875, pose()->getX());
    EXPECT_DOUBLE_EQ(50.625, bots[0]->getOrientation()->getX());
}

// With no offset between the two there is no direction to push in, so both stay and the game still
// goes on.
TEST_F(EngineTest, InvincibleWithABotOnTheExactSpotNothingIsPushed)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\nNPC_STARTING_ORIENTATION " + at(50, 50) + " N\n" + FAR_DOT +
         "FREEZE_POWERUP " + at(50, 50) + "\n");
    engine->toggleInvincible();
    // The bot moves in the pickup tick; put it back on the player afterwards.
    engine->tick(input);
    bots[0]->getOrientation()->setX(pose()->getX());
    bots[0]->getOrientation()->setY(pose()->getY());
    EXPECT_EQ(TickResult::PLAYING, engine->tick(input));
    EXPECT_EQ(pose()->getX(), bots[0]->getOrientation()->getX());
    EXPECT_EQ(pose()->getY(), bots[0]->getOrientation()->getY());
}

TEST_F(EngineTest, TogglingInvincibilityTwicePrintsOnThenOff)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\n" + FAR_DOT);
    std::ostringstream captured;
    std::streambuf* saved = std::cout.rdbuf(captured.rdbuf());
    engine->toggleInvincible();
    bool first = engine->isInvincible();
    engine->toggleInvincible();
    // The old buffer must go back before the captured stream is destroyed, or std::cout would
    // write into a dead object. The checks come after it, so their output is not captured either.
    std::cout.rdbuf(saved);
    EXPECT_TRUE(first);
    EXPECT_FALSE(engine->isInvincible());
    EXPECT_EQ("Invincibility ON\nInvincibility OFF\n", captured.str());
}

TEST_F(EngineTest, BotsArePushedApartInBothOrders)
{
    load("PLAYER_STARTING_ORIENTATION " + at(10, 10) + " E\nNPC_STARTING_ORIENTATION " + at(50, 50) +
         " N\nNPC_STARTING_ORIENTATION " + at(50.5, 50) + " N\n" + FAR_DOT + "FREEZE_POWERUP " + at(10, 10) + "\n");
    engine->tick(input);
    ASSERT_EQ(FREEZE_EFFECT, engine->getEffect());
    Orientation* a = bots[0]->getOrientation();
    Orientation* b = bots[1]->getOrientation();
    a->setX(50);
    a->setY(50);
    b->setX(50.5);
    b->setY(50);
    engine->tick(input);
    // 0.5 apart -> 0.75 apart, then pushed again from the other side.
    double d = 0.75;
    double second = 0.5 * d * d;
    EXPECT_DOUBLE_EQ(49.875 - second, a->getX());
    EXPECT_DOUBLE_EQ(50.625 + second, b->getX());
}

// The second island reaches up to 48.5 + 0.6 = 49.1, which is where the player ends. That is
// inside the first island again, but each prop is tested once per tick, so it stays there until
// the next.
TEST_F(EngineTest, PropsPushOutInListOrderAndLaterPropsSeeTheNewPosition)
{
    // The first island pushes the player down to y 49, into the second island.
    load("PLAYER_STARTING_ORIENTATION " + at(50, 49.2) + " E\n" + FAR_DOT + "ISLAND " + at(50, 50) + " 2 1\nISLAND " +
         at(50, 48.5) + " 3 0.6\n");
    engine->tick(input);
    EXPECT_EQ(50, pose()->getX());
    EXPECT_DOUBLE_EQ(48.5 + 0.6, pose()->getY());
}

// At 51.2 the player is just above the first island, which ends at 51, so that one does nothing.
// The second spans 50.5 to 52.5 and pushes the player out by the shorter way, down to 50.5.
TEST_F(EngineTest, AnEarlierPropDoesNotSeeAPushFromALaterOne)
{
    // The second island pushes the player down into the first, which is not tested again.
    load("PLAYER_STARTING_ORIENTATION " + at(50, 51.2) + " E\n" + FAR_DOT + "ISLAND " + at(50, 50) + " 5 1\nISLAND " +
         at(50, 51.5) + " 3 1\n");
    engine->tick(input);
    EXPECT_EQ(50, pose()->getX());
    EXPECT_EQ(50.5, pose()->getY());
}

// Props push after positions are clipped to the world, so a bot can end a tick beyond the width of
// 100. The second tick checks that it does not creep farther out.
TEST_F(EngineTest, ABoxAtTheEdgeMayPushABotOutOfTheWorldUntilTheNextTick)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\nNPC_STARTING_ORIENTATION " + at(99.95, 50) + " N\n" +
         FAR_DOT + "BOX " + at(99.5, 50) + " 1 4\n");
    engine->tick(input);
    double x = bots[0]->getOrientation()->getX();
    EXPECT_DOUBLE_EQ(100.28, x);
    engine->tick(input);
    EXPECT_LE(bots[0]->getOrientation()->getX(), 100.28);
}

// The bot stands 0.05 from a dot and leaves it alone, so both dots still count.
TEST_F(EngineTest, OnlyThePlayerEatsDots)
{
    load("PLAYER_STARTING_ORIENTATION " + at(10, 10) + " E\nNPC_STARTING_ORIENTATION " + at(50, 50) + " N\n" + FAR_DOT +
         "DOT " + at(50, 50.05) + "\n");
    engine->tick(input);
    EXPECT_EQ(2, engine->getDotsLeft());
    EXPECT_TRUE(dots->back()->isActive());
}

// The current state carries the player alone and leaves the lists null, so callers must take those
// from the initial state. Both hold pointers to the live objects, and deleting a snapshot must not
// delete what it points at.
TEST_F(EngineTest, SnapshotsPointAtTheLiveWorld)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\nNPC_STARTING_ORIENTATION " + at(80, 80) + " N\n" + FAR_DOT +
         "BOX " + at(20, 20) + " 1 1\n");
    GameState* current = engine->getCurrentState();
    EXPECT_EQ(player, current->getPlayerState());
    EXPECT_EQ(nullptr, current->getPropsAdded());
    EXPECT_EQ(nullptr, current->getNPCStates());
    EXPECT_EQ(nullptr, current->getDots());
    EXPECT_EQ(nullptr, current->getPowerups());
    delete current;

    GameState* full = engine->getInitialState();
    ASSERT_NE(nullptr, full->getPropsAdded());
    EXPECT_EQ(1u, full->getPropsAdded()->size());
    EXPECT_EQ(bots, std::vector<DinoState*>(full->getNPCStates()->begin(), full->getNPCStates()->end()));
    EXPECT_EQ(100, full->getWorldWidth());
    EXPECT_EQ(100, full->getWorldHeight());
    delete full;
    // The states outlive their snapshots.
    input.setPlayerMovingForward(true);
    engine->tick(input);
    EXPECT_GT(pose()->getX(), 50);
}

// The exit happens in a child process, so the test run goes on. EXPECT_EXIT matches only what the
// child writes to stderr, so the block first points std::cout at that buffer; the change does not
// reach the parent.
TEST_F(EngineTest, EvolveEndsTheProcessOnAWin)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\nDOT " + at(50, 50) + "\n");
    EXPECT_EXIT(
        {
            std::cout.rdbuf(std::cerr.rdbuf());
            engine->evolve(input);
        },
        ::testing::ExitedWithCode(0), "^YOU WIN!\n$");
}

// A loss also exits with code 0, so only the message tells it from a win. The bot starts on the
// player's spot and is still within reach after its first move.
TEST_F(EngineTest, EvolveEndsTheProcessOnALoss)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\nNPC_STARTING_ORIENTATION " + at(50, 50) + " N\n" + FAR_DOT);
    EXPECT_EXIT(
        {
            std::cout.rdbuf(std::cerr.rdbuf());
            engine->evolve(input);
        },
        ::testing::ExitedWithCode(0), "^YOU LOSE!\n$");
}

// Without a win or a loss evolve must return to its caller; an exit here would end the whole test
// program.
TEST_F(EngineTest, EvolveGoesOnWhilePlaying)
{
    load("PLAYER_STARTING_ORIENTATION " + at(50, 50) + " E\n" + FAR_DOT);
    input.setPlayerMovingForward(true);
    engine->evolve(input);
    EXPECT_GT(pose()->getX(), 50);
}

}  // namespace
