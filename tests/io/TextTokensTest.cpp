/*
 * Checks how a line of text is cut into words, how a word becomes a number and how a read error
 * names its place. The first two are tables of cases run through parameterised tests, where the
 * name in a row becomes part of the test's name. A number case checks both the verdict and the
 * output value, and a split case cuts one line with both separator sets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/ReadError.h"
#include "io/TextTokens.h"

namespace {

using Number = TextTokens::Number;

struct NumberCase {
    const char* name;
    const char* token;
    Number expected;
    double value;
};

// GoogleTest finds this by the argument's type and uses it to show a case in its messages;
// otherwise it would print the struct's raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.name << " \"" << c.token << "\"";
}

class TextNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TextNumber, IsReadAsAStreamWouldButOnlyWhenFinite)
{
    const NumberCase& c = GetParam();
    // A value no case expects, so that a write on refusal would show.
    double value = -7.0;
    EXPECT_EQ(c.expected, TextTokens::parseFinite(c.token, value));
    // A refused token leaves the value alone.
    EXPECT_EQ(c.expected == Number::FINITE ? c.value : -7.0, value);
}

// Digits too large for a double, such as 1e999, are out of range, whereas infinity spelled as a
// word is no number at all. A token must be used up to its end: 2m and 1,5 are refused although
// they begin with a digit.
INSTANTIATE_TEST_SUITE_P(
    TextTokens, TextNumber,
    ::testing::Values(
        NumberCase{"Integer", "42", Number::FINITE, 42.0}, NumberCase{"Negative", "-2.5", Number::FINITE, -2.5},
        NumberCase{"LeadingPlus", "+3", Number::FINITE, 3.0}, NumberCase{"NoIntegerPart", ".5", Number::FINITE, 0.5},
        NumberCase{"NoFraction", "5.", Number::FINITE, 5.0}, NumberCase{"Exponent", "1.5E-3", Number::FINITE, 0.0015},
        NumberCase{"PlusExponent", "+2e+2", Number::FINITE, 200.0}, NumberCase{"Empty", "", Number::NOT_A_NUMBER, 0},
        NumberCase{"SignAlone", "+", Number::NOT_A_NUMBER, 0}, NumberCase{"TwoSigns", "+-1", Number::NOT_A_NUMBER, 0},
        NumberCase{"DoublePlus", "++1", Number::NOT_A_NUMBER, 0},
        NumberCase{"BareExponent", "1e", Number::NOT_A_NUMBER, 0}, NumberCase{"Hex", "0x10", Number::NOT_A_NUMBER, 0},
        NumberCase{"Comma", "1,5", Number::NOT_A_NUMBER, 0},
        NumberCase{"TrailingLetter", "2m", Number::NOT_A_NUMBER, 0},
        NumberCase{"NotANumber", "nan", Number::NOT_A_NUMBER, 0},
        NumberCase{"Infinity", "+inf", Number::NOT_A_NUMBER, 0}, NumberCase{"Huge", "1e999", Number::OUT_OF_RANGE, 0},
        NumberCase{"HugeNegative", "-1e999", Number::OUT_OF_RANGE, 0}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

struct SplitCase {
    const char* name;
    std::string line;
    std::vector<std::string> blankWords;
    std::vector<std::string> whiteSpaceWords;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TextSplit, GivesTheWordsBetweenSeparators)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(c.blankWords, TextTokens::split(c.line, TextTokens::BLANKS));
    EXPECT_EQ(c.whiteSpaceWords, TextTokens::split(c.line, TextTokens::WHITE_SPACE));
}

// Form feed and carriage return separate words in the white-space set alone, so the page-break
// line is one word or two. The NUL case gives its length of 5, because a string built from a bare
// pointer would end at the NUL.
INSTANTIATE_TEST_SUITE_P(TextTokens, TextSplit,
                         ::testing::Values(SplitCase{"Empty", "", {}, {}}, SplitCase{"OnlyBlanks", " \t ", {}, {}},
                                           SplitCase{"BlanksAround", "\t a  bc ", {"a", "bc"}, {"a", "bc"}},
                                           SplitCase{"PageBreak", "1\f2\r", {"1\f2\r"}, {"1", "2"}},
                                           SplitCase{"NulIsAWordCharacter",
                                                     std::string("a\0b c", 5),
                                                     {std::string("a\0b", 3), "c"},
                                                     {std::string("a\0b", 3), "c"}}),
                         [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(ReadErrorTest, NamesTheLineOnlyWhenThereIsOne)
{
    EXPECT_EQ("a.txt:3: bad", ReadError::located("a.txt", 3, "bad"));
    EXPECT_EQ("a.txt: bad", ReadError::located("a.txt", 0, "bad"));
    EXPECT_STREQ("a.txt:3: bad", ReadError(ReadError::Kind::BAD_NUMBER, "a.txt", 3, "bad").what());
}

}  // namespace
