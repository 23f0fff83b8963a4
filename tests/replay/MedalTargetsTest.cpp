/*
 * Checks the table of medal times: how targets are derived from an autopilot's tick count, which
 * medal a time earns, and how the table is written, read back, searched and loaded. Targets are
 * held in ticks, 60 to the second, while an earned time comes in milliseconds, so the earning test
 * crosses units. Text goes in through one helper that parses a string, and refusals are judged by
 * the kind, line and path that the thrown error carries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "io/ReadError.h"
#include "replay/MedalTargets.h"

namespace {

const std::string HEADER = "tarnwick-targets 1\n";
const std::string HASH = "0123456789abcdef";

// The path is only a label here, as the text comes from memory; the refusal test expects to get it
// back from getPath().
MedalTargets parse(const std::string& text)
{
    std::istringstream in(text);
    return MedalTargets::parse(in, "targets.txt");
}

// Gold, silver and bronze sit at 1.2, 1.5 and 2 times the autopilot's
// ticks, each rounded up to a whole second (60 ticks).
TEST(MedalTargets, MarginsOverTheAutopilotRoundUpToWholeSeconds)
{
    // The last row by hand: 10922 * 1.2 = 13106.4 ticks, or 218.44 s, which rounds up to 219 s =
    // 13140 ticks. One tick puts all three medals on the first whole second.
    const struct {
        long long autopilot, gold, silver, bronze;
    } cases[] = {
        {1888, 2280, 2880, 3780},  // 2265.6, 2832, 3776
        {600, 720, 900, 1200},     // exact seconds stay
        {1, 60, 60, 60},
        {10922, 13140, 16440, 21900},
    };
    for (const auto& c : cases) {
        LevelTargets t = MedalTargets::fromAutopilot(c.autopilot);
        EXPECT_EQ(c.autopilot, t.autopilot);
        EXPECT_EQ(c.gold, t.gold) << c.autopilot;
        EXPECT_EQ(c.silver, t.silver) << c.autopilot;
        EXPECT_EQ(c.bronze, t.bronze) << c.autopilot;
    }
}

TEST(MedalTargets, ATimeEarnsTheBestMedalItMeets)
{
    LevelTargets t = MedalTargets::fromAutopilot(1888);  // 31.467 s, 38 s, 48 s, 63 s
    // Limits are inclusive. 1888 ticks last 31466.67 ms, so 31467 ms still earns the autopilot's
    // medal and 31468 ms drops to gold; likewise 63000 ms is bronze and 63001 ms earns nothing.
    const struct {
        long ms;
        Medal medal;
    } cases[] = {
        {1000, Medal::AUTOPILOT}, {31467, Medal::AUTOPILOT}, {31468, Medal::GOLD},   {38000, Medal::GOLD},
        {38001, Medal::SILVER},   {48000, Medal::SILVER},    {63000, Medal::BRONZE}, {63001, Medal::NONE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.medal, MedalTargets::earned(t, c.ms)) << c.ms << " ms";
    }
    EXPECT_EQ(Medal::GOLD, MedalTargets::next(Medal::SILVER));
    EXPECT_EQ(Medal::BRONZE, MedalTargets::next(Medal::NONE));
    EXPECT_EQ(Medal::NONE, MedalTargets::next(Medal::AUTOPILOT));
}

TEST(MedalTargets, NamesReadBack)
{
    for (Medal medal : {Medal::BRONZE, Medal::SILVER, Medal::GOLD, Medal::AUTOPILOT}) {
        // Starts as NONE, which is not among the medals tried, so a fromName that returned true
        // without setting it would fail below.
        Medal back = Medal::NONE;
        ASSERT_TRUE(MedalTargets::fromName(MedalTargets::name(medal), back)) << MedalTargets::name(medal);
        EXPECT_EQ(medal, back);
    }
    Medal none = Medal::NONE;
    EXPECT_FALSE(MedalTargets::fromName("", none));
    EXPECT_FALSE(MedalTargets::fromName("Gold", none));
}

TEST(MedalTargets, RoundTripsThroughItsTextAndFindsByHash)
{
    MedalTargets table;
    LevelTargets a = MedalTargets::fromAutopilot(1888);
    a.hash = HASH;
    a.fileName = "l5.txt";
    table.add(a);
    LevelTargets b = MedalTargets::fromAutopilot(3657);
    b.hash = "fedcba9876543210";
    // The space matters: the file name has to be read to the end of the line, not to the next
    // blank.
    b.fileName = "my level.txt";
    table.add(b);
    MedalTargets back = parse(table.text());
    EXPECT_EQ(table.text(), back.text());
    ASSERT_NE(nullptr, back.find(HASH));
    EXPECT_EQ(2280, back.find(HASH)->gold);
    EXPECT_EQ("my level.txt", back.find("fedcba9876543210")->fileName);
    EXPECT_EQ(nullptr, back.find("1111111111111111"));
}

TEST(MedalTargets, RefusesDamagedTextNamingTheLine)
{
    const struct {
        std::string text;
        ReadError::Kind kind;
        int line;
    } cases[] = {
        {"", ReadError::Kind::BAD_HEADER, 0},
        {"tarnwick-targets 2\n", ReadError::Kind::BAD_HEADER, 1},
        {HEADER + "level " + HASH + " 10 20 30\n", ReadError::Kind::UNKNOWN_ENTITY, 2},
        {HEADER + "won " + HASH + " 10 20 30 40 a.txt\n", ReadError::Kind::UNKNOWN_ENTITY, 2},
        {HEADER + "level 0123 10 20 30 40 a.txt\n", ReadError::Kind::BAD_NUMBER, 2},
        {HEADER + "\n# note\nlevel " + HASH + " 10 2x 30 40 a.txt\n", ReadError::Kind::BAD_NUMBER, 4},
        {HEADER + "level " + HASH + " 0 20 30 40 a.txt\n", ReadError::Kind::BAD_NUMBER, 2},
        {HEADER + "level " + HASH + " 10 20 30 99999999999999 a.txt\n", ReadError::Kind::BAD_NUMBER, 2},
        {HEADER + "level " + HASH + " 10 30 20 40 a.txt\n", ReadError::Kind::BAD_NUMBER, 2},
        {HEADER + "level " + HASH + " 10 20 30 40 a.txt\nlevel " + HASH + " 10 20 30 40 b.txt\n",
         ReadError::Kind::TOO_MANY_ENTRIES, 3},
        {HEADER + std::string(5000, 'x') + "\n", ReadError::Kind::LINE_TOO_LONG, 2},
    };
    for (const auto& c : cases) {
        try {
            parse(c.text);
            // Reached only when parse returned. The failure is not fatal, so the remaining rows
            // still run, and the cut keeps a very long text out of the message.
            ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
        } catch (const ReadError& e) {
            EXPECT_EQ(c.kind, e.getKind()) << e.what();
            EXPECT_EQ(c.line, e.getLine()) << e.what();
            EXPECT_EQ("targets.txt", e.getPath());
        }
    }
}

TEST(MedalTargets, LoadingAMissingFileGivesNoneAndADamagedOneSaysSoOnce)
{
    std::ostringstream err;
    EXPECT_TRUE(MedalTargets::load("/nonexistent/targets.txt", err).levels().empty());
    EXPECT_EQ("", err.str());
    const std::string path = ::testing::TempDir() + "damaged-targets.txt";
    {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before load opens it.
        std::ofstream(path) << "not targets\n";
    }
    EXPECT_TRUE(MedalTargets::load(path, err).levels().empty());
    const std::string said = err.str();
    // One newline means one message, however much of the file is wrong.
    EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
    EXPECT_NE(std::string::npos, said.find(path + ":1:")) << said;
    EXPECT_EQ("data/targets.txt", MedalTargets::besideList("data/campaign.txt"));
    EXPECT_EQ("targets.txt", MedalTargets::besideList("campaign.txt"));
}

}  // namespace
