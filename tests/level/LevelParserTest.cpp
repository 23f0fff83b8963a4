/*
 * Feeds small level texts to the parser and checks the objects that come out, or the kind and line
 * of the error. Valid texts are mostly built on HEADER, whose width of 10 turns a file x into a
 * stored x of 10 - x. Ids are given in file order across props, dots and powerups, so the expected
 * ids follow from counting the objects above. The error table covers refused texts, and the last
 * tests check the dot limit, a missing file and the messages shown to the player.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Config.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"
#include "sim/PropSpec.h"

namespace {

const double PI = 3.141592653589793;
const std::string HEADER = "LEVEL_WIDTH 10\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 1 1 E\n";

// The path is not opened; it is there to be named in errors.
std::unique_ptr<Level> parse(const std::string& text, const std::string& path = "level.txt")
{
    std::istringstream in(text);
    return LevelParser::parse(in, path);
}

// Turns a missing list into an empty vector, since a level without props returns null for them.
// The vector copies the pointers, not the props, so the level has to outlive it.
std::vector<PropSpec*> listOf(std::list<PropSpec*>* list)
{
    if (list == nullptr) {
        return {};
    }
    return std::vector<PropSpec*>(list->begin(), list->end());
}

void expectProp(PropSpec* p, int id, PropType type, double x, double y, double xDim, double yDim)
{
    // Adds the id to the failures below, which would otherwise not tell which prop of a loop went
    // wrong.
    SCOPED_TRACE("prop id " + std::to_string(id));
    EXPECT_EQ(id, p->getID());
    EXPECT_EQ(type, p->getType());
    EXPECT_EQ(x, p->getXPos());
    EXPECT_EQ(y, p->getYPos());
    EXPECT_EQ(xDim, p->getXDim());
    EXPECT_EQ(yDim, p->getYDim());
    EXPECT_TRUE(p->isActive());
}

TEST(LevelParser, LoadsTheWorkedExampleObjectByObject)
{
    std::unique_ptr<Level> level = parse(
        "LEVEL_WIDTH 20\n"
        "LEVEL_HEIGHT 12\n"
        "PLAYER_STARTING_ORIENTATION 2 2 N\n"
        "NPC_STARTING_ORIENTATION 18 10 S\n"
        "ISLAND 10 6 4 3\n"
        "BOX 10 0 20 0.5\n"
        "TROPHY 10 6 1 1\n"
        "DOT 3 3\n"
        "DOT_LINE 5 5 7 6\n"
        "SPEED_POWERUP 15 9\n");
    EXPECT_EQ(20, level->getWidth());
    EXPECT_EQ(12, level->getHeight());

    DinoState* player = level->getInitPCState();
    EXPECT_EQ(PLAYER, player->getType());
    // The width is 20, so the file's x of 2 is stored as 18; y is kept as written.
    EXPECT_EQ(18, player->getOrientation()->getX());
    EXPECT_EQ(2, player->getOrientation()->getY());
    EXPECT_EQ(PI / 2, player->getOrientation()->getAngle());

    ASSERT_EQ(1, level->getNumNPCs());
    DinoState* bot = level->getInitNPCState(0);
    EXPECT_EQ(BOT, bot->getType());
    EXPECT_EQ(2, bot->getOrientation()->getX());
    EXPECT_EQ(10, bot->getOrientation()->getY());
    // South is three quarter turns from east, counted anticlockwise.
    EXPECT_EQ(4.71238898038469, bot->getOrientation()->getAngle());

    std::vector<PropSpec*> props = listOf(level->getInitPropSpecs());
    ASSERT_EQ(3u, props.size());
    // An x of 10 is the middle of a world 20 wide, so mirroring leaves these three where they are.
    expectProp(props[0], 0, ISLAND, 10, 6, 4, 3);
    expectProp(props[1], 1, BOX, 10, 0, 20, 0.5);
    expectProp(props[2], 2, TROPHY, 10, 6, 1, 1);

    std::vector<PropSpec*> dots = listOf(level->getDots());
    ASSERT_EQ(7u, dots.size());
    // The first is the single DOT. The DOT_LINE runs over x 5, 6, 7 in the file, stored as 15, 14,
    // 13, and gives y 5 and 6 for each x before going on.
    const double dotPositions[7][2] = {{17, 3}, {15, 5}, {15, 6}, {14, 5}, {14, 6}, {13, 5}, {13, 6}};
    for (int i = 0; i < 7; ++i) {
        // The props took ids 0 to 2, so the seven dots get 3 to 9 and the powerup below gets 10.
        expectProp(dots[i], 3 + i, DOT, dotPositions[i][0], dotPositions[i][1], Config::DOT_DIM, Config::DOT_DIM);
    }

    std::vector<PropSpec*> powerups = listOf(level->getPowerups());
    ASSERT_EQ(1u, powerups.size());
    expectProp(powerups[0], 10, SPEED_POWERUP, 5, 9, Config::POWERUP_DIM, Config::POWERUP_DIM);
}

// All lines share the position 1 1, stored as (9, 1), so the kind, the list and the id are what
// tell the objects apart. The ids run on from 0 to 4 for props, 5 for the dot and 6 to 8 for
// powerups.
TEST(LevelParser, EveryKeywordMakesItsKindInItsList)
{
    std::unique_ptr<Level> level = parse(HEADER +
                                         "ISLAND 1 1 1 1\nBOX 1 1 1 1\nTORCH 1 1 1 1\nTHRONE 1 1 1 1\n"
                                         "TROPHY 1 1 1 1\nDOT 1 1\nFEAR_POWERUP 1 1\nFREEZE_POWERUP 1 1\n"
                                         "SPEED_POWERUP 1 1\n");
    std::vector<PropSpec*> props = listOf(level->getInitPropSpecs());
    ASSERT_EQ(5u, props.size());
    const PropType propTypes[5] = {ISLAND, BOX, TORCH, THRONE, TROPHY};
    for (int i = 0; i < 5; ++i) {
        expectProp(props[i], i, propTypes[i], 9, 1, 1, 1);
    }
    expectProp(level->getDots()->front(), 5, DOT, 9, 1, Config::DOT_DIM, Config::DOT_DIM);
    std::vector<PropSpec*> powerups = listOf(level->getPowerups());
    ASSERT_EQ(3u, powerups.size());
    const PropType powerupTypes[3] = {FEAR_POWERUP, FREEZE_POWERUP, SPEED_POWERUP};
    for (int i = 0; i < 3; ++i) {
        expectProp(powerups[i], 6 + i, powerupTypes[i], 9, 1, Config::POWERUP_DIM, Config::POWERUP_DIM);
    }
}

TEST(LevelParser, IdsCountAcrossAllThreeLists)
{
    std::unique_ptr<Level> level = parse(HEADER + "ISLAND 1 1 1 1\nDOT 2 2\nBOX 3 3 1 1\n");
    std::vector<PropSpec*> props = listOf(level->getInitPropSpecs());
    ASSERT_EQ(2u, props.size());
    // The box is second in its own list but third in the file, so its id is 2; the dot between
    // them took 1.
    EXPECT_EQ(2, props[1]->getID());
    EXPECT_EQ(1, level->getDots()->front()->getID());
}

TEST(LevelParser, DirectionLettersGiveTheirHeadings)
{
    // The first letter decides and the rest of the word is ignored, as the last two cases show. It
    // has to be a capital: a small n is refused in the error table.
    const std::pair<const char*, double> cases[] = {
        {"E", 0},          {"N", 1.5707963267948966}, {"W", 3.141592653589793}, {"S", 4.71238898038469},
        {"North", PI / 2}, {"West-ish", PI}};
    for (const auto& c : cases) {
        std::unique_ptr<Level> level =
            parse(std::string("LEVEL_WIDTH 10\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 1 1 ") + c.first + "\n");
        EXPECT_EQ(c.second, level->getInitPCState()->getOrientation()->getAngle()) << c.first;
    }
}

TEST(LevelParser, ABlankLineEndsTheLevelWithoutError)
{
    // NONSENSE would be an unknown keyword if it were read, so the lack of an error shows that
    // reading stops at the blank line. A line of blanks and tabs ends the level in the same way.
    std::unique_ptr<Level> level = parse(HEADER + "DOT 1 1\n\nDOT 2 2\nNONSENSE\n");
    EXPECT_EQ(1u, level->getDots()->size());
    std::unique_ptr<Level> blanks = parse(HEADER + "DOT 1 1\n \t \nDOT 2 2\n");
    EXPECT_EQ(1u, blanks->getDots()->size());
}

TEST(LevelParser, LeadingBlanksTabsAndTrailingTextAreAccepted)
{
    // Words after the needed arguments are ignored, even with a carriage return at the end, as
    // long as a space parts them from the last number. The final line has no newline and still
    // counts.
    std::unique_ptr<Level> level = parse(HEADER +
                                         "   \tDOT\t1  2 and a comment\nISLAND 1 2 3 4 5 6\r\n"
                                         "DOT 3 4");
    std::vector<PropSpec*> dots = listOf(level->getDots());
    ASSERT_EQ(2u, dots.size());
    EXPECT_EQ(9, dots[0]->getXPos());
    EXPECT_EQ(2, dots[0]->getYPos());
    EXPECT_EQ(7, dots[1]->getXPos());
    expectProp(level->getInitPropSpecs()->front(), 1, ISLAND, 9, 2, 3, 4);
}

// The new position is 10 - 3 = 7, and the heading is replaced with it.
TEST(LevelParser, TheSecondPlayerLineReplacesTheFirst)
{
    std::unique_ptr<Level> level = parse(HEADER + "PLAYER_STARTING_ORIENTATION 3 4 W\n");
    EXPECT_EQ(7, level->getInitPCState()->getOrientation()->getX());
    EXPECT_EQ(4, level->getInitPCState()->getOrientation()->getY());
    EXPECT_EQ(PI, level->getInitPCState()->getOrientation()->getAngle());
}

// Positions are mirrored when their line is read and not again later. The same DOT 1 1 is stored
// at 10 - 1 = 9 and then at 30 - 1 = 29, and the player stays at 9 although the level ends up 30
// wide.
TEST(LevelParser, PositionsUseTheWidthInForceAtTheirLine)
{
    std::unique_ptr<Level> level = parse(HEADER + "DOT 1 1\nLEVEL_WIDTH 30\nDOT 1 1\n");
    EXPECT_EQ(9, level->getDots()->front()->getXPos());
    EXPECT_EQ(29, level->getDots()->back()->getXPos());
    EXPECT_EQ(9, level->getInitPCState()->getOrientation()->getX());
    EXPECT_EQ(30, level->getWidth());
}

// One DOT_LINE with its arguments as text and the dots it should give, in order.
struct DotLineCase {
    const char* name;
    const char* args;
    std::vector<std::pair<double, double>> dots;  // stored positions, width 10
};

void PrintTo(const DotLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class LevelDotLine : public ::testing::TestWithParam<DotLineCase> {};

TEST_P(LevelDotLine, ExpandsIntoAGridXOutermostWithConsecutiveIds)
{
    // The island takes id 0, so the line's dots start at 1. The DOT after it must get the next
    // free id, which shows that an empty line of dots uses up none.
    std::unique_ptr<Level> level = parse(HEADER + "ISLAND 0 0 1 1\nDOT_LINE " + GetParam().args + "\nDOT 0 0\n");
    std::vector<PropSpec*> dots = listOf(level->getDots());
    const auto& expected = GetParam().dots;
    ASSERT_EQ(expected.size() + 1, dots.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(static_cast<int>(i) + 1, dots[i]->getID());
        EXPECT_DOUBLE_EQ(expected[i].first, dots[i]->getXPos()) << i;
        EXPECT_DOUBLE_EQ(expected[i].second, dots[i]->getYPos()) << i;
    }
    EXPECT_EQ(static_cast<int>(expected.size()) + 1, dots.back()->getID());
}

// Steps of 1 run from the first corner up to and including the second. From 0.5 to 2.4 they reach
// 0.5 and 1.5, stored as 9.5 and 8.5, since 2.5 is past the end. A start beyond its end in x or y
// gives no dots and no error, while equal corners give one dot.
INSTANTIATE_TEST_SUITE_P(
    LevelParser, LevelDotLine,
    ::testing::Values(DotLineCase{"Grid", "1 1 3 2", {{9, 1}, {9, 2}, {8, 1}, {8, 2}, {7, 1}, {7, 2}}},
                      DotLineCase{"ReversedXIsEmpty", "3 1 1 2", {}}, DotLineCase{"ReversedYIsEmpty", "1 2 3 1", {}},
                      DotLineCase{"LineAlongY", "2 1 2 3", {{8, 1}, {8, 2}, {8, 3}}},
                      DotLineCase{"LineAlongX", "1 4 3 4", {{9, 4}, {8, 4}, {7, 4}}},
                      DotLineCase{"SinglePoint", "5 5 5 5", {{5, 5}}},
                      DotLineCase{"FractionalEndIsNotReached", "0.5 1 2.4 1", {{9.5, 1}, {8.5, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Code that walks the props has to test for null first; dots and powerups come as empty lists
// instead.
TEST(LevelParser, ALevelWithoutPropsHasNullPropsAndEmptyDots)
{
    std::unique_ptr<Level> level = parse(HEADER);
    EXPECT_EQ(nullptr, level->getInitPropSpecs());
    ASSERT_NE(nullptr, level->getDots());
    EXPECT_TRUE(level->getDots()->empty());
    ASSERT_NE(nullptr, level->getPowerups());
    EXPECT_TRUE(level->getPowerups()->empty());
    EXPECT_EQ(0, level->getNumNPCs());
}

// The limit counts the characters before the newline. The dot on the following line shows that
// reading stays in step after such a line, and the second text ends without a newline.
TEST(LevelParser, AcceptsALineOfExactly1023Characters)
{
    std::string line = "DOT 1 2";
    line += std::string(1023 - line.size(), ' ');
    ASSERT_EQ(1023u, line.size());
    std::unique_ptr<Level> level = parse(HEADER + line + "\nDOT 3 4\n");
    EXPECT_EQ(2u, level->getDots()->size());
    std::unique_ptr<Level> last = parse(HEADER + line);
    EXPECT_EQ(1u, last->getDots()->size());
}

TEST(LevelParser, NumbersMayCarrySignsFractionsAndExponents)
{
    std::unique_ptr<Level> level = parse(HEADER + "DOT -1 +2\nDOT .5 1.\nDOT 1e1 2.5E-1\n");
    std::vector<PropSpec*> dots = listOf(level->getDots());
    ASSERT_EQ(3u, dots.size());
    // 10 - (-1) = 11: a position outside the world is accepted by the parser.
    EXPECT_EQ(11, dots[0]->getXPos());
    EXPECT_EQ(2, dots[0]->getYPos());
    EXPECT_EQ(9.5, dots[1]->getXPos());
    EXPECT_EQ(1, dots[1]->getYPos());
    // 1e1 is 10, so the dot lands on the edge at 0.
    EXPECT_EQ(0, dots[2]->getXPos());
    EXPECT_EQ(0.25, dots[2]->getYPos());
}

// A level text that must be refused, with the kind of error and the line it should name.
struct ErrorCase {
    const char* name;
    std::string text;
    ReadError::Kind kind;
    int line;
};

void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class LevelParserError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LevelParserError, NamesTheFileTheLineAndTheFault)
{
    const ErrorCase& c = GetParam();
    try {
        parse(c.text, "maps/bad.txt");
        // Reached when nothing was thrown; without it an accepted text would pass the test.
        FAIL() << "accepted";
    } catch (const ReadError& e) {
        EXPECT_EQ(c.kind, e.getKind());
        EXPECT_EQ("maps/bad.txt", e.getPath());
        EXPECT_EQ(c.line, e.getLine());
        EXPECT_FALSE(e.getReason().empty());
        // The reason has to fit in a message of one line.
        EXPECT_EQ(std::string::npos, e.getReason().find('\n'));
    }
}

// The length counts the whole line and must be at least the 7 characters of the start. The x's are
// glued to the last number, so the line would be a bad number if its length were not checked
// first.
std::string longLine(std::size_t length)
{
    std::string line = "DOT 1 1";
    return line + std::string(length - line.size(), 'x');
}

INSTANTIATE_TEST_SUITE_P(
    LevelParser, LevelParserError,
    ::testing::Values(
        ErrorCase{"UnknownKeyword", HEADER + "DOT 1 1\nDOT 1 2\nDOT 1 3\nTREE 1 1\nDOT 1 4\n",
                  ReadError::Kind::UNKNOWN_ENTITY, 7},
        ErrorCase{"LowerCaseKeyword", "level_width 10\n", ReadError::Kind::UNKNOWN_ENTITY, 1},
        ErrorCase{"BadDirection", "LEVEL_WIDTH 10\nPLAYER_STARTING_ORIENTATION 1 1 n\n", ReadError::Kind::BAD_DIRECTION,
                  2},
        ErrorCase{"MissingDirection", "LEVEL_WIDTH 10\nNPC_STARTING_ORIENTATION 1 1\n",
                  ReadError::Kind::MISSING_ARGUMENT, 2},
        ErrorCase{"MissingNumber", HEADER + "ISLAND 1 2 3\n", ReadError::Kind::MISSING_ARGUMENT, 4},
        ErrorCase{"MissingWidthValue", "LEVEL_WIDTH\n", ReadError::Kind::MISSING_ARGUMENT, 1},
        ErrorCase{"NotANumber", HEADER + "DOT one 2\n", ReadError::Kind::BAD_NUMBER, 4},
        ErrorCase{"Nan", HEADER + "DOT 1 nan\n", ReadError::Kind::BAD_NUMBER, 4},
        ErrorCase{"Inf", "LEVEL_HEIGHT inf\n", ReadError::Kind::BAD_NUMBER, 1},
        ErrorCase{"NegativeInfinity", HEADER + "BOX 1 1 -infinity 1\n", ReadError::Kind::BAD_NUMBER, 4},
        ErrorCase{"Overflow", HEADER + "DOT 1e999 1\n", ReadError::Kind::BAD_NUMBER, 4},
        ErrorCase{"TwoPoints", HEADER + "DOT 1.5.2 1\n", ReadError::Kind::BAD_NUMBER, 4},
        ErrorCase{"Hex", HEADER + "DOT 0x10 1\n", ReadError::Kind::BAD_NUMBER, 4},
        ErrorCase{"GluedText", HEADER + "DOT 1 2;\n", ReadError::Kind::BAD_NUMBER, 4},
        ErrorCase{"BareExponent", HEADER + "DOT 1e 2\n", ReadError::Kind::BAD_NUMBER, 4},
        ErrorCase{"PositionBeforeWidth", "LEVEL_HEIGHT 5\nDOT 1 1\nLEVEL_WIDTH 10\n", ReadError::Kind::NO_WIDTH_YET, 2},
        ErrorCase{"PlayerBeforeWidth", "PLAYER_STARTING_ORIENTATION 1 1 E\n", ReadError::Kind::NO_WIDTH_YET, 1},
        ErrorCase{"NoWidth", "LEVEL_HEIGHT 5\n", ReadError::Kind::MISSING_ENTRY, 2},
        ErrorCase{"NoHeight", "LEVEL_WIDTH 5\nPLAYER_STARTING_ORIENTATION 1 1 E\n\nLEVEL_HEIGHT 5\n",
                  ReadError::Kind::MISSING_ENTRY, 3},
        ErrorCase{"NoPlayer", "LEVEL_WIDTH 5\nLEVEL_HEIGHT 5\nNPC_STARTING_ORIENTATION 1 1 E",
                  ReadError::Kind::MISSING_ENTRY, 3},
        ErrorCase{"EmptyFile", "", ReadError::Kind::MISSING_ENTRY, 1},
        ErrorCase{"LineOf1024", HEADER + longLine(1024) + "\nDOT 2 2\n", ReadError::Kind::LINE_TOO_LONG, 4},
        ErrorCase{"LongLastLine", HEADER + longLine(5000), ReadError::Kind::LINE_TOO_LONG, 4},
        ErrorCase{"HugeDotLine", HEADER + "DOT_LINE 0 0 1000000 1000000\n", ReadError::Kind::TOO_MANY_DOTS, 4},
        ErrorCase{"DotLineTooFarOutToStep", HEADER + "DOT_LINE 1e17 0 1e17 0\n", ReadError::Kind::TOO_MANY_DOTS, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelParser, TheDotLimitCountsEveryDotOfTheLevel)
{
    // From 0 to 99999 are 100000 dots, exactly the limit. In the second text the single DOT is the
    // one too many, so the count is for the level and not for one line.
    std::unique_ptr<Level> full = parse(HEADER + "DOT_LINE 0 0 99999 0\n");
    EXPECT_EQ(LevelParser::MAX_DOTS, full->getDots()->size());
    EXPECT_THROW(parse(HEADER + "DOT_LINE 0 0 99999 0\nDOT 1 1\n"), ReadError);
}

TEST(LevelParser, AMissingFileCannotBeOpened)
{
    try {
        LevelParser::parseFile("no/such/level.txt");
        FAIL() << "opened";
    } catch (const ReadError& e) {
        EXPECT_EQ(ReadError::Kind::CANNOT_OPEN, e.getKind());
        EXPECT_EQ("no/such/level.txt", e.getPath());
        // No line was read, so the line is 0.
        EXPECT_EQ(0, e.getLine());
    }
}

// The game's own lines for the three ways a level is refused.
TEST(LevelParser, ErrorsBecomeTheGameMessages)
{
    // Without a line to name, the message is the path followed by the error's own reason.
    EXPECT_EQ(
        "File a.txt could not be opened for reading.",
        Level::errorMessage(ReadError(ReadError::Kind::CANNOT_OPEN, "a.txt", 0, "could not be opened for reading")));
    try {
        parse("LEVEL_WIDTH 10\nTREE 1 1\n", "maps/b.txt");
        FAIL() << "accepted";
    } catch (const ReadError& e) {
        // For an unknown keyword the message names the keyword itself, then the path and the line.
        EXPECT_EQ("Encountered unknown entity TREE while parsing level file maps/b.txt at line 2",
                  Level::errorMessage(e));
    }
    try {
        parse("LEVEL_WIDTH 10\nPLAYER_STARTING_ORIENTATION 1 1 n\n", "maps/b.txt");
        FAIL() << "accepted";
    } catch (const ReadError& e) {
        // A bad direction quotes the word that was found, so the author of a level sees that the
        // small letter is the fault.
        EXPECT_EQ(
            "Error in level file maps/b.txt at line 2: PLAYER_STARTING_ORIENTATION direction must be E, N, W or S, "
            "not n",
            Level::errorMessage(e));
    }
}

}  // namespace
