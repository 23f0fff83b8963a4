/*
 * Feeds level texts to the parser and checks what it records for each line. parseAll reads to the
 * end, puts faults and the line numbers of accepted entries into the caller's LevelSource, and
 * returns the level built from the good lines; parse instead throws a ReadError at the first
 * fault. Lines are counted from 1, so the expected numbers follow from the order of the text in
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "level/Level.h"
#include "level/LevelParser.h"
#include "level/LevelSource.h"

namespace {

// The path is only a label here: no file is opened, but every recorded error is expected to carry
// it.
std::unique_ptr<Level> readAll(const std::string& text, LevelSource& source)
{
    std::istringstream in(text);
    return LevelParser::parseAll(in, "level.txt", source);
}

}  // namespace

TEST(LevelParserTolerant, RecordsEveryBadLineAndKeepsTheGoodOnes)
{
    LevelSource source;
    std::unique_ptr<Level> level = readAll(
        "LEVEL_WIDTH 10\n"
        "LEVEL_HEIGHT 10\n"
        "DOTT 1 1\n"
        "PLAYER_STARTING_ORIENTATION 1 1 Q\n"
        "DOT 2 2\n"
        "ISLAND 3 x 1 1\n"
        "BOX 5 5\n"
        "PLAYER_STARTING_ORIENTATION 1 1 E\n",
        source);
    // Stops the test on a wrong count, since the loop below indexes errors 0 to 3.
    ASSERT_EQ(source.errors.size(), 4u);
    const ReadError::Kind kinds[] = {ReadError::Kind::UNKNOWN_ENTITY, ReadError::Kind::BAD_DIRECTION,
                                     ReadError::Kind::BAD_NUMBER, ReadError::Kind::MISSING_ARGUMENT};
    const int lines[] = {3, 4, 6, 7};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(source.errors[i].getKind(), kinds[i]) << i;
        EXPECT_EQ(source.errors[i].getLine(), lines[i]) << i;
        EXPECT_EQ(source.errors[i].getPath(), "level.txt");
    }
    EXPECT_EQ(source.errors[0].getReason(), "unknown entity DOTT");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getDots()->size(), 1u);
    // ISLAND and BOX both failed, so there is no prop list at all: callers get null, not an empty
    // list.
    EXPECT_EQ(level->getInitPropSpecs(), nullptr);
    EXPECT_EQ(source.playerLine, 8);
}

TEST(LevelParserTolerant, NamesTheLineOfEveryObject)
{
    LevelSource source;
    std::unique_ptr<Level> level = readAll(
        "LEVEL_WIDTH 10\nLEVEL_HEIGHT 8\nPLAYER_STARTING_ORIENTATION 1 1 E\n"
        "NPC_STARTING_ORIENTATION 9 9 W\nISLAND 5 5 1 1\nDOT_LINE 1 1 1 3\n"
        "FEAR_POWERUP 2 2\n",
        source);
    EXPECT_TRUE(source.errors.empty());
    EXPECT_EQ(source.widthLine, 1);
    EXPECT_EQ(source.heightLine, 2);
    EXPECT_EQ(source.playerLine, 3);
    EXPECT_EQ(source.botLines, std::vector<int>({4}));
    EXPECT_EQ(source.lineOfId, std::vector<int>({5, 6, 6, 6, 7}));
    EXPECT_EQ(source.lastLine, 7);
}

TEST(LevelParserTolerant, ReportsEveryMissingEntryAndEntriesBeforeTheWidth)
{
    LevelSource source;
    readAll("DOT 1 1\nISLAND 1 1 1 1\n", source);
    // Two errors come from the lines themselves, then three from the end of the text, in the fixed
    // order width, height, player.
    ASSERT_EQ(source.errors.size(), 5u);
    EXPECT_EQ(source.errors[0].getKind(), ReadError::Kind::NO_WIDTH_YET);
    EXPECT_EQ(source.errors[1].getKind(), ReadError::Kind::NO_WIDTH_YET);
    EXPECT_EQ(source.errors[2].getReason(), "the level ends without LEVEL_WIDTH");
    EXPECT_EQ(source.errors[3].getReason(), "the level ends without LEVEL_HEIGHT");
    EXPECT_EQ(source.errors[4].getReason(), "the level ends without PLAYER_STARTING_ORIENTATION");
}

TEST(LevelParserTolerant, SkipsATooLongLineAndReadsOn)
{
    LevelSource source;
    std::unique_ptr<Level> level = readAll("LEVEL_WIDTH 10\nLEVEL_HEIGHT 8\nDOT 1 1 " + std::string(2000, 'x') +
                                               "\nPLAYER_STARTING_ORIENTATION 1 1 E\n",
                                           source);
    ASSERT_EQ(source.errors.size(), 1u);
    EXPECT_EQ(source.errors[0].getKind(), ReadError::Kind::LINE_TOO_LONG);
    EXPECT_EQ(source.errors[0].getLine(), 3);
    EXPECT_EQ(source.playerLine, 4);
}

TEST(LevelParserTolerant, TheGameStillStopsAtTheFirstFault)
{
    std::istringstream in("LEVEL_WIDTH 10\nDOTT 1 1\nBOXX 1 1 1 1\n");
    try {
        LevelParser::parse(in, "level.txt");
        FAIL() << "no error";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.getLine(), 2);
        EXPECT_EQ(e.getReason(), "unknown entity DOTT");
    }
}

TEST(LevelParserTolerant, AFileThatCannotBeOpenedGivesNoLevelAndOneError)
{
    LevelSource source;
    EXPECT_EQ(LevelParser::parseFileAll("/no/such/level.txt", source), nullptr);
    ASSERT_EQ(source.errors.size(), 1u);
    EXPECT_EQ(source.errors[0].getKind(), ReadError::Kind::CANNOT_OPEN);
}
