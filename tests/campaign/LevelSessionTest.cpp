#include <gtest/gtest.h>

#include <unistd.h>

#include <list>
#include <sstream>
#include <string>

#include "app/ArrowKeys.h"
#include "app/EngineInput.h"
#include "app/KeyActions.h"
#include "app/KeyMap.h"
#include "campaign/LevelSession.h"
#include "sim/DinoState.h"
#include "sim/Engine.h"
#include "sim/GameState.h"
#include "sim/Orientation.h"
#include "sim/PropSpec.h"
#include "support/GlContext.h"
#include "support/InDataDir.h"

namespace {
// Runs in the game's data folder, where the scene finds its files.
class LevelSessionTest : public GlTest {
protected:
    InDataDir inData;
};

struct KeyStep {
    int tick;
    int key;
    bool pressed;
};

// Where every dinosaur stands and what it does, as one string to compare.
std::string dinosaurs(Engine& engine)
{
    // The initial snapshot points at the live states and props.
    GameState* state = engine.getInitialState();
    std::ostringstream out;
    out.precision(17);
    std::list<DinoState*> all = *state->getNPCStates();
    all.push_front(state->getPlayerState());
    for (const DinoState* dino : all) {
        const Orientation* pose = dino->getOrientation();
        out << pose->getX() << ' ' << pose->getY() << ' ' << pose->getAngle() << ' ' << dino->getMotionState() << ' '
            << dino->getTurningState() << ' ' << dino->getVelocity() << ' ' << dino->getTurnVelocity() << '\n';
    }
    for (const PropSpec* dot : *state->getDots()) {
        out << dot->isActive();
    }
    delete state;
    return out.str();
}
}  // namespace

// The single-level game's tick (the engine evolved on the shell's keys) and
// the session's, on the same keys: every dinosaur in the same state after
// every tick.
TEST_F(LevelSessionTest, TicksAsTheSingleLevelGameDoes)
{
    for (const char* levelFile : {"l1.txt", "l5.txt", "l12.txt"}) {
        Engine specified(const_cast<char*>(levelFile));
        EngineInput specifiedInput;
        LevelSession session(levelFile, std::cout);
        session.setHeld(false, TickSchedule::Clock::now());
        const KeyStep steps[] = {
            {0, ArrowKeys::KEY_UP, true},      {40, ArrowKeys::KEY_LEFT, true}, {70, ArrowKeys::KEY_LEFT, false},
            {90, ArrowKeys::KEY_RIGHT, true},  {150, ArrowKeys::KEY_UP, false}, {160, ArrowKeys::KEY_DOWN, true},
            {200, ArrowKeys::KEY_DOWN, false}, {210, ArrowKeys::KEY_UP, true},  {260, ArrowKeys::KEY_RIGHT, false},
        };
        std::ostringstream lines;
        int ticks = 0;
        for (int tick = 0; tick < 300; ++tick) {
            for (const KeyStep& step : steps) {
                if (step.tick == tick) {
                    const KeyBinding& key = *KeyMap::forSpecial(step.key);
                    KeyActions::perform(key, step.pressed, specified, specifiedInput, lines);
                    session.onKey(key, step.pressed);
                }
            }
            // The specified tick ends the program at a win or a loss: stop
            // before it.
            if (session.tick() != TickResult::PLAYING) {
                break;
            }
            specified.evolve(specifiedInput);
            ASSERT_EQ(dinosaurs(specified), dinosaurs(session.getEngine())) << levelFile << ", tick " << tick;
            ++ticks;
        }
        EXPECT_GT(ticks, 100) << levelFile << ": too short a game to compare";
    }
}

// One pause: the engine blocked, no tick due; resuming starts a new schedule
// without a burst of the ticks the pause missed.
TEST_F(LevelSessionTest, PauseBlocksTheEngineAndResumesWithoutABurst)
{
    using Clock = TickSchedule::Clock;
    LevelSession session("l1.txt", std::cout);
    const Clock::time_point start = Clock::time_point() + std::chrono::hours(1);
    EXPECT_EQ(0, session.takeDueTicks(start + std::chrono::seconds(1))) << "a new level is held";
    session.setHeld(false, start);
    EXPECT_EQ(3, session.takeDueTicks(start + std::chrono::milliseconds(51)));
    session.setPaused(true, start + std::chrono::milliseconds(60));
    EXPECT_TRUE(session.getEngine().isBlocked());
    EXPECT_EQ(0, session.takeDueTicks(start + std::chrono::seconds(10)));
    session.setPaused(false, start + std::chrono::seconds(10));
    EXPECT_FALSE(session.getEngine().isBlocked());
    EXPECT_EQ(0, session.takeDueTicks(start + std::chrono::seconds(10)));
    EXPECT_EQ(1, session.takeDueTicks(start + std::chrono::seconds(10) + std::chrono::milliseconds(17)));
}
