/*
 * Feeds keyframe text to FrameReader from memory and checks the frames it returns or the ReadError
 * it throws. The first number on a line is the time in seconds and the rest are the fields. The
 * accepting tests compare times and fields, while the rejecting ones look at the kind of error,
 * the line and the wording. The path passed by readText is just a label that comes back in the
 * errors.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "anim/FrameReader.h"
#include "anim/FrameSequence.h"

namespace {

// With minFields left at 0, a frame may have no fields at all.
std::vector<std::unique_ptr<Frame>> readText(const std::string& text, int minFields = 0)
{
    std::istringstream in(text);
    return FrameReader::read(in, "walk.txt", minFields);
}

std::vector<double> fieldsOf(const Frame& f)
{
    return std::vector<double>(f.getFields(), f.getFields() + f.getNumFields());
}

}  // namespace

TEST(FrameReader, ReadsCommentedExampleInFileOrder)
{
    auto frames = readText("# a swing\n0 0 30 -10\n0.25 0 -30 10\n0.5 0 30 -10\n");
    ASSERT_EQ(3u, frames.size());
    EXPECT_EQ(0u, frames[0]->getTimeInMS());
    EXPECT_EQ(250u, frames[1]->getTimeInMS());
    EXPECT_EQ(500u, frames[2]->getTimeInMS());
    EXPECT_EQ((std::vector<double>{0, -30, 10}), fieldsOf(*frames[1]));
}

// 0.0005 s is half a millisecond and becomes 1, 0.2501 s is 250.1 ms and becomes 251, while 0.25 s
// stays exactly 250.
TEST(FrameReader, TimeIsRoundedUpToWholeMilliseconds)
{
    auto frames = readText("0 1 2 3\n0.0005 1 2 3\n0.25 1 2 3\n0.2501 1 2 3\n");
    EXPECT_EQ(1u, frames[1]->getTimeInMS());
    EXPECT_EQ(250u, frames[2]->getTimeInMS());
    EXPECT_EQ(251u, frames[3]->getTimeInMS());
    EXPECT_EQ((std::vector<double>{1, 2, 3}), fieldsOf(*frames[2]));
}

TEST(FrameReader, TimeAloneGivesFrameWithoutFields)
{
    auto frames = readText("0\n");
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(0, frames[0]->getNumFields());
}

// A leading plus, a point without digits before or after it, and exponents in either case all
// count as numbers.
TEST(FrameReader, NotationOfStreamExtractionIsAccepted)
{
    auto frames = readText("0 +1.5 -2 .25 1e2 -3.5E-1 7.\n");
    EXPECT_EQ((std::vector<double>{1.5, -2, 0.25, 100, -0.35, 7}), fieldsOf(*frames[0]));
}

TEST(FrameReader, LayoutVariantsGiveTheSameFrames)
{
    const std::string plain = "0 1 2\n0.5 3 4\n";
    const std::string variants[] = {
        "0 1 2\n0.5 3 4",                     // no final line feed
        "#a\n#b\n0 1 2\n# mid\n0.5 3 4\n#c",  // comments anywhere
        "0 1 2  \n0.5 3 4\t\n",               // trailing blanks
        "0\t1  2\n  0.5 3\t\t4\n",            // tabs and runs of blanks
        "0 1 2\r\n0.5 3 4\r\n",               // carriage returns
        "\n0 1 2\n   \n\n0.5 3 4\n\n",        // blank lines
    };
    const auto expected = readText(plain);
    for (const std::string& text : variants) {
        SCOPED_TRACE(text);
        const auto frames = readText(text);
        // Must stop here on a mismatch, since the loop indexes both lists by the same i.
        ASSERT_EQ(expected.size(), frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(expected[i]->getTimeInMS(), frames[i]->getTimeInMS());
            EXPECT_EQ(fieldsOf(*expected[i]), fieldsOf(*frames[i]));
        }
    }
}

TEST(FrameReader, LongestFrameLineIsAccepted)
{
    std::string line = "0";
    // The line grows by two characters at a time and may end one past the limit; the resize below
    // then brings it to exactly the limit. The line feed added later does not count towards it.
    while (line.size() < FrameReader::MAX_LINE_LENGTH) {
        line += " 1";
    }
    line.resize(FrameReader::MAX_LINE_LENGTH, ' ');
    EXPECT_EQ(1u, readText(line + "\n").size());
}

TEST(FrameReader, LongCommentLinesAreSkippedWhole)
{
    // Far longer than a frame line may be. If just a part of it were dropped, the rest would turn
    // up as an error or an extra frame.
    const std::string comment = "#" + std::string(70000, 'x') + " 5 6 7\n";
    auto frames = readText(comment + "0 1\n");
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(1, frames[0]->getNumFields());
}

// One text that must be refused, with the error expected for it. Lines count from 1 and include
// comment lines.
struct BadFile {
    const char* name;
    std::string text;
    int minFields;
    int line;
    ReadError::Kind kind;
};

TEST(FrameReader, RejectsFilesThePlaybackCannotUse)
{
    // A text without frames is reported one past its last line: 1 for the empty text, 3 after two
    // comments. A start at 0.0001 s is refused because it rounds up to 1 ms. 1e400 does not fit a
    // double and is a bad number, while 1e300 does fit and fails as a time. The long line has 1 +
    // 1023 = 1024 characters, and its blanks count. A negative time is reported as a bad time, not
    // as a decreasing one.
    const BadFile cases[] = {
        {"empty", "", 0, 1, ReadError::Kind::NO_FRAMES},
        {"only comments", "# a\n# b\n", 0, 3, ReadError::Kind::NO_FRAMES},
        {"word", "0 1 x2\n", 0, 1, ReadError::Kind::BAD_NUMBER},
        {"commas", "0 1,2\n", 0, 1, ReadError::Kind::BAD_NUMBER},
        {"trailing junk", "0 1\n0.5 2abc\n", 0, 2, ReadError::Kind::BAD_NUMBER},
        {"nan", "0 nan\n", 0, 1, ReadError::Kind::BAD_NUMBER},
        {"infinity", "0 inf\n", 0, 1, ReadError::Kind::BAD_NUMBER},
        {"hex", "0 0x10\n", 0, 1, ReadError::Kind::BAD_NUMBER},
        {"double sign", "0 +-1\n", 0, 1, ReadError::Kind::BAD_NUMBER},
        {"huge", "0 1e400\n", 0, 1, ReadError::Kind::BAD_NUMBER},
        {"bad time", "zero 1\n", 0, 1, ReadError::Kind::BAD_NUMBER},
        {"long line", "0" + std::string(1023, ' ') + "\n", 0, 1, ReadError::Kind::LINE_TOO_LONG},
        {"late start", "# c\n0.5 1\n", 0, 2, ReadError::Kind::FIRST_TIME_NOT_ZERO},
        {"tiny start", "0.0001 1\n", 0, 1, ReadError::Kind::FIRST_TIME_NOT_ZERO},
        {"decreasing", "0 1\n0.5 1\n0.25 1\n", 0, 3, ReadError::Kind::TIME_DECREASES},
        {"negative", "0 1\n-1 1\n", 0, 2, ReadError::Kind::BAD_TIME},
        {"far future", "0 1\n1e300 1\n", 0, 2, ReadError::Kind::BAD_TIME},
        {"fewer fields", "0 1 2\n0.5 1\n", 0, 2, ReadError::Kind::FIELD_COUNT_DIFFERS},
        {"more fields", "0 1\n0.5 1\n# c\n1 1 2\n", 0, 4, ReadError::Kind::FIELD_COUNT_DIFFERS},
        {"below minimum", "0 1 2\n", 54, 1, ReadError::Kind::TOO_FEW_FIELDS},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            readText(c.text, c.minFields);
            // Reached when nothing was thrown; the loop still goes on to the remaining texts.
            ADD_FAILURE() << "accepted";
        } catch (const ReadError& e) {
            EXPECT_EQ(c.kind, e.getKind());
            EXPECT_EQ("walk.txt", e.getPath());
            EXPECT_EQ(c.line, e.getLine());
            // The reason goes into a one-line message, so it must not contain a line break.
            EXPECT_EQ(std::string::npos, e.getReason().find('\n'));
        }
    }
}

TEST(FrameReader, ErrorNamesFileLineAndProblemOnOneLine)
{
    try {
        readText("0 1\n0.5 1\n0.25 1\n");
        FAIL() << "accepted";
    } catch (const ReadError& e) {
        // The time appears as it stands in the file, in seconds, not as 250 ms.
        EXPECT_EQ("File walk.txt, line 3: the frame time 0.25 is earlier than the previous frame's.",
                  FrameSequence::errorMessage(e));
    }
}

TEST(FrameReader, UnprintableTokensAreShownSafely)
{
    try {
        // Five characters, the last two unprintable and attached to the 1. They belong to the same
        // token, and each is shown as a question mark.
        readText(std::string("0 1\x01\x7f", 5) + "\n");
        FAIL() << "accepted";
    } catch (const ReadError& e) {
        EXPECT_EQ("\"1??\" is not a number", e.getReason());
    }
}
