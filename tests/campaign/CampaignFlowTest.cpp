#include <gtest/gtest.h>

#include <sstream>

#include "campaign/CampaignCards.h"
#include "campaign/CampaignFlow.h"

namespace {

using Key = CampaignKey;
using Screen = CampaignScreen;
using Command = CampaignCommand;

CampaignList threeLevels()
{
    std::istringstream in("a.txt First Steps\nb.txt\nc.txt Last\n");
    return CampaignList::parse(in, "list.txt", "");
}

const std::vector<std::string> HASHES = {"aaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbb", "cccccccccccccccc"};

CampaignFlow flowWithWins(const std::vector<int>& won)
{
    Progress progress;
    const std::vector<std::string> files = {"a.txt", "b.txt", "c.txt"};
    for (int level : won) {
        progress.recordWin(files[level], HASHES[level], 1000L * (level + 1));
    }
    return CampaignFlow(threeLevels(), HASHES, progress);
}

// Plays the current level for this many ticks at 60 a second, then ends it.
void play(CampaignFlow& flow, int ticks, bool win)
{
    ASSERT_EQ(Command::PLAY, flow.key(Key::GO));
    for (int i = 0; i < ticks; ++i) {
        flow.ticked(60.0);
    }
    win ? flow.won() : flow.lost();
}

std::string screenText(const CampaignFlow& flow)
{
    std::string text;
    for (const CardLine& line : CampaignCards::lines(flow)) {
        text += line.text + "\n";
    }
    return text;
}

TEST(CampaignFlow, StartsOnTheFirstLevelNotWon)
{
    const struct {
        std::vector<int> won;
        int selected;
    } cases[] = {{{}, 0}, {{0}, 1}, {{0, 1}, 2}, {{0, 1, 2}, 2}, {{1}, 0}};
    for (const auto& c : cases) {
        CampaignFlow flow = flowWithWins(c.won);
        EXPECT_EQ(Screen::SELECT, flow.screen());
        EXPECT_EQ(c.selected, flow.selected()) << c.won.size() << " won";
    }
}

TEST(CampaignFlow, ALevelOpensOnceTheOneBeforeIsWonAndAllOnceAllAre)
{
    const struct {
        std::vector<int> won;
        std::vector<bool> open;
    } cases[] = {
        {{}, {true, false, false}},
        {{0}, {true, true, false}},
        {{1}, {true, false, true}},
        {{0, 1, 2}, {true, true, true}},
    };
    for (const auto& c : cases) {
        CampaignFlow flow = flowWithWins(c.won);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.open[i], flow.isOpen(i)) << "level " << i << " with " << c.won.size() << " won";
        }
    }
}

TEST(CampaignFlow, SelectMovesOverOpenLevelsPlaysAndQuits)
{
    CampaignFlow flow = flowWithWins({0});
    EXPECT_EQ(1, flow.selected());
    EXPECT_EQ(Command::NONE, flow.key(Key::DOWN)) << "the third is locked";
    EXPECT_EQ(1, flow.selected());
    flow.key(Key::UP);
    flow.key(Key::UP);
    EXPECT_EQ(0, flow.selected());
    EXPECT_EQ(Command::LOAD_LEVEL, flow.key(Key::GO));
    EXPECT_EQ(Screen::CARD, flow.screen());
    EXPECT_EQ(0, flow.level());
    EXPECT_EQ(Command::NONE, flow.key(Key::BACK));
    EXPECT_EQ(Screen::SELECT, flow.screen());
    EXPECT_EQ(Command::QUIT, flow.key(Key::BACK));
}

// A loss retries the level; a win records the time and goes on to the next;
// after the last comes the closing card, then level select.
TEST(CampaignFlow, ThroughTheWholeCampaign)
{
    CampaignFlow flow = flowWithWins({});
    ASSERT_EQ(Command::LOAD_LEVEL, flow.key(Key::GO));
    EXPECT_EQ("Level 1 of 3: First Steps", flow.title(flow.level()));
    EXPECT_EQ(Command::NONE, flow.key(Key::UP)) << "a card ignores the arrows";
    play(flow, 90, false);
    EXPECT_EQ(Screen::LOST, flow.screen());
    EXPECT_EQ(1500, flow.elapsedMs());
    EXPECT_EQ("Caught!\nYou lasted 0:01.5\nSpace: try again   Escape: level select\n", screenText(flow));
    EXPECT_FALSE(flow.isWon(0));

    ASSERT_EQ(Command::LOAD_LEVEL, flow.key(Key::GO));
    EXPECT_EQ(0, flow.level());
    EXPECT_EQ(0, flow.elapsedMs()) << "a new try starts from nothing";
    play(flow, 120, true);
    EXPECT_EQ(Screen::WON, flow.screen());
    EXPECT_TRUE(flow.newBest());
    EXPECT_EQ(2000, flow.best(0));
    EXPECT_EQ("Well done!\nLevel 1 won in 0:02.0\nA new best time!\nSpace: next level   Escape: level select\n",
              screenText(flow));

    ASSERT_EQ(Command::LOAD_LEVEL, flow.key(Key::GO));
    EXPECT_EQ(1, flow.level());
    EXPECT_EQ("Level 2 of 3: b.txt\nSpace to start\n", screenText(flow));
    play(flow, 60, true);
    ASSERT_EQ(Command::LOAD_LEVEL, flow.key(Key::GO));
    play(flow, 60, true);
    EXPECT_EQ(Command::FINISHED, flow.key(Key::GO));
    EXPECT_EQ(Screen::CLOSING, flow.screen());
    EXPECT_EQ(Command::NONE, flow.key(Key::UP));
    EXPECT_EQ(Screen::CLOSING, flow.screen());
    EXPECT_EQ(Command::NONE, flow.key(Key::GO));
    EXPECT_EQ(Screen::SELECT, flow.screen());
    EXPECT_TRUE(flow.isOpen(2));
}

TEST(CampaignFlow, EscapeLeavesALevelAndItsEndGoesBackToSelect)
{
    CampaignFlow flow = flowWithWins({0, 1});
    flow.key(Key::UP);
    flow.key(Key::GO);
    flow.key(Key::GO);
    EXPECT_EQ(Command::STOP_LEVEL, flow.key(Key::BACK));
    EXPECT_EQ(Screen::SELECT, flow.screen());
    flow.won();
    EXPECT_EQ(Screen::SELECT, flow.screen()) << "a level left cannot be won";

    flow.key(Key::GO);
    play(flow, 600, true);
    EXPECT_FALSE(flow.newBest()) << "10 s is no better than the 2 s on record";
    EXPECT_EQ(2000, flow.best(1));
    flow.key(Key::BACK);
    EXPECT_EQ(Screen::SELECT, flow.screen());
    EXPECT_EQ(2, flow.selected()) << "the next level to win";
}

// F asks first; Y forgets, any other key keeps.
TEST(CampaignFlow, ForgetsProgressOnlyWhenConfirmed)
{
    CampaignFlow flow = flowWithWins({0, 1});
    flow.key(Key::FORGET);
    EXPECT_EQ(Screen::FORGET, flow.screen());
    EXPECT_EQ(Command::NONE, flow.key(Key::GO)) << "Enter keeps";
    EXPECT_EQ(Screen::SELECT, flow.screen());
    EXPECT_TRUE(flow.isWon(1));
    flow.key(Key::FORGET);
    EXPECT_EQ(Command::FORGET, flow.key(Key::YES));
    EXPECT_EQ(Screen::SELECT, flow.screen());
    EXPECT_FALSE(flow.isWon(0));
    EXPECT_FALSE(flow.isOpen(1));
    EXPECT_EQ(0, flow.selected());
    EXPECT_TRUE(flow.progress().records().empty());
}

// Game time: a tick at a lower rate is a longer stretch of game.
TEST(CampaignFlow, TimesAreGameTimeWhateverTheRate)
{
    CampaignFlow flow = flowWithWins({});
    flow.key(Key::GO);
    flow.key(Key::GO);
    for (int i = 0; i < 20; ++i) {
        flow.ticked(20.0);
    }
    for (int i = 0; i < 30; ++i) {
        flow.ticked(60.0);
    }
    EXPECT_EQ(1500, flow.elapsedMs());
}

TEST(CampaignFlow, SelectListsNamesWinsBestTimesAndLocks)
{
    CampaignFlow flow = flowWithWins({0});
    EXPECT_EQ(
        "Tarnwick\n\n"
        "  1. First Steps                won   best 0:01.0\n"
        "> 2. b.txt\n"
        "  3. Last                       locked\n\n"
        "Total best 0:01.0 over 1 level\n"
        "Up, Down: choose   Enter or Space: play   F: forget progress   Escape: quit\n",
        screenText(flow));
}

TEST(CampaignFlow, TimesReadAsMinutesSecondsAndTenths)
{
    const struct {
        long ms;
        const char* text;
    } cases[] = {{0, "0:00.0"},     {49, "0:00.0"},    {50, "0:00.1"},
                 {59999, "1:00.0"}, {83250, "1:23.3"}, {3600000, "60:00.0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, CampaignFlow::formatTime(c.ms)) << c.ms;
    }
}

}  // namespace
