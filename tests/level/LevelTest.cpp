/*
 * Loads levels through the Level constructor, from files written to a temporary folder, and checks
 * both the loaded values and how a bad file ends the program. The fault cases run in a child
 * process, because the constructor exits instead of throwing. Their expected messages must match
 * the whole of stderr, newline included.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "level/Level.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"
#include "sim/PropSpec.h"
#include "support/Process.h"

namespace {

std::string writeLevel(const std::string& name, const std::string& text)
{
    std::string path = makeTempDir() + "/" + name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a Level opens it.
    std::ofstream(path) << text;
    return path;
}

TEST(Level, LoadsAFileFromDisk)
{
    std::string path = writeLevel("ok.txt",
                                  "LEVEL_WIDTH 20\nLEVEL_HEIGHT 12\nPLAYER_STARTING_ORIENTATION 2 2 N\n"
                                  "NPC_STARTING_ORIENTATION 18 10 S\nISLAND 10 6 4 3\nDOT 3 3\nFEAR_POWERUP 4 4\n");
    Level level(path);
    EXPECT_EQ(20, level.getWidth());
    EXPECT_EQ(12, level.getHeight());
    // 18 comes from the NPC line, not from the player's 2 2.
    EXPECT_EQ(18, level.getInitPCState()->getOrientation()->getX());
    EXPECT_EQ(1, level.getNumNPCs());
    ASSERT_NE(nullptr, level.getInitPropSpecs());
    // Ids run across all kinds in file order: island 0, dot 1, powerup 2.
    EXPECT_EQ(0, level.getInitPropSpecs()->front()->getID());
    EXPECT_EQ(1, level.getDots()->front()->getID());
    EXPECT_EQ(2, level.getPowerups()->front()->getID());
}

TEST(Level, AMissingFileEndsTheProgramWithMinusOne)
{
    // An exit status keeps only its low eight bits, so exit(-1) is seen as 255.
    EXPECT_EXIT(Level("missing/l9.txt"), ::testing::ExitedWithCode(255),
                ::testing::Eq("File missing/l9.txt could not be opened for reading.\n"));
}

TEST(Level, AnUnknownEntityEndsTheProgramWithMinusOne)
{
    std::string path = writeLevel("bad.txt",
                                  "LEVEL_WIDTH 20\nLEVEL_HEIGHT 12\nPLAYER_STARTING_ORIENTATION 2 2 N\n"
                                  "DOT 1 1\nDOT 1 2\nDOT 1 3\nPALM 1 1\n");
    // Braces are needed: Level(path) as a statement would declare a variable named path.
    EXPECT_EXIT(Level{path}, ::testing::ExitedWithCode(255),
                ::testing::Eq("Encountered unknown entity PALM while parsing level file " + path + " at line 7\n"));
}

TEST(Level, EveryOtherFaultEndsTheProgramWithOneLineNamingFileAndLine)
{
    std::string path = writeLevel("dir.txt", "LEVEL_WIDTH 20\nLEVEL_HEIGHT 12\nPLAYER_STARTING_ORIENTATION 2 2 Q\n");
    EXPECT_EXIT(Level{path}, ::testing::ExitedWithCode(255),
                ::testing::Eq("Error in level file " + path +
                              " at line 3: PLAYER_STARTING_ORIENTATION direction must be E, N, W or S, not Q\n"));
}

TEST(Level, DirectionTableCoversTheFourLetters)
{
    // Compared exactly, as multiples of a quarter turn counterclockwise from east; lower-case
    // letters are not directions.
    EXPECT_EQ(0, Level::getAngleForChar('E'));
    EXPECT_EQ(1.5707963267948966, Level::getAngleForChar('N'));
    EXPECT_EQ(3.141592653589793, Level::getAngleForChar('W'));
    EXPECT_EQ(4.71238898038469, Level::getAngleForChar('S'));
    EXPECT_TRUE(Level::isDirectionChar('S'));
    EXPECT_FALSE(Level::isDirectionChar('s'));
    EXPECT_FALSE(Level::isDirectionChar(' '));
}

}  // namespace
