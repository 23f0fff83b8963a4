/*
 * Checks what a GameState built straight from a Level holds. The snapshot only borrows the level's
 * player, bots and lists, so the level must outlive it, and deleting the snapshot leaves them
 * untouched.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/DinoState.h"
#include "sim/GameState.h"
#include "sim/Orientation.h"
#include "sim/PropSpec.h"

namespace {

std::unique_ptr<Level> levelOf(const std::string& text)
{
    std::istringstream in(text);
    return LevelParser::parse(in, "snapshot.txt");
}

// In a snapshot built this way, only the props are null when the level has none; the other three
// lists can be walked without a null check.
TEST(GameState, ABareLevelGivesNullPropsButEmptyBotAndDotLists)
{
    std::unique_ptr<Level> level = levelOf("LEVEL_WIDTH 8\nLEVEL_HEIGHT 6\nPLAYER_STARTING_ORIENTATION 1 1 E\n");
    GameState state(level.get());
    EXPECT_EQ(level->getInitPCState(), state.getPlayerState());
    EXPECT_EQ(nullptr, state.getPropsAdded());
    ASSERT_NE(nullptr, state.getNPCStates());
    EXPECT_TRUE(state.getNPCStates()->empty());
    ASSERT_NE(nullptr, state.getDots());
    EXPECT_TRUE(state.getDots()->empty());
    ASSERT_NE(nullptr, state.getPowerups());
    EXPECT_TRUE(state.getPowerups()->empty());
    EXPECT_EQ(8, state.getWorldWidth());
    EXPECT_EQ(6, state.getWorldHeight());
}

TEST(GameState, AFullSnapshotSharesTheLevelsListsAndLeavesThemAliveWhenDeleted)
{
    // Parsing mirrors x, so the player's 1 in a width of 8 becomes 8 - 1 = 7, while y is kept: the
    // second bot stays at 3.
    std::unique_ptr<Level> level = levelOf(
        "LEVEL_WIDTH 8\nLEVEL_HEIGHT 6\nPLAYER_STARTING_ORIENTATION 1 1 E\n"
        "NPC_STARTING_ORIENTATION 2 2 N\nNPC_STARTING_ORIENTATION 3 3 S\nISLAND 4 4 1 1\n"
        "DOT 1 2\nFEAR_POWERUP 2 1\n");
    GameState* state = new GameState(level.get());
    EXPECT_EQ(level->getInitPropSpecs(), state->getPropsAdded());
    EXPECT_EQ(level->getDots(), state->getDots());
    EXPECT_EQ(level->getPowerups(), state->getPowerups());
    ASSERT_EQ(2u, state->getNPCStates()->size());
    // Compares pointers: the bots are the level's own objects, in the order of the text.
    EXPECT_EQ(level->getInitNPCState(0), state->getNPCStates()->front());
    EXPECT_EQ(level->getInitNPCState(1), state->getNPCStates()->back());
    delete state;
    // Everything it pointed to is still there and unchanged.
    EXPECT_EQ(7, level->getInitPCState()->getOrientation()->getX());
    EXPECT_EQ(1u, level->getInitPropSpecs()->size());
    EXPECT_EQ(2, level->getNumNPCs());
    EXPECT_EQ(3, level->getInitNPCState(1)->getOrientation()->getY());
    EXPECT_TRUE(level->getDots()->front()->isActive());
}

}  // namespace
