/*
 * Drives the campaign flow through its public calls alone, without loading a real level or
 * touching a progress file. A test builds a flow from a parsed level list, one hash per level and
 * a set of recorded wins, then feeds it keys, ticks and level endings. Each key returns a command
 * for the caller to carry out, while the flow itself moves to its next screen, so tests check
 * both. The caller reports back with calls such as loadFailed and forgetFailed, which make sense
 * only after the matching command. CampaignCards turns the flow's current state into lines of
 * text, which are compared as a whole or searched.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "campaign/CampaignCards.h"
#include "campaign/CampaignFlow.h"

namespace {

using Key = CampaignKey;
using Screen = CampaignScreen;
using Command = CampaignCommand;

// Each line holds a file name, then an optional title. The second has none, so its file name
// stands in for the title, as in "Level 2 of 3: b.txt".
CampaignList threeLevels()
{
    std::istringstream in("a.txt First Steps\nb.txt\nc.txt Last\n");
    return CampaignList::parse(in, "list.txt", "");
}

// One hash per level, in list order. A recorded time counts as the level's best only when it was
// recorded under the hash given here.
const std::vector<std::string> HASHES = {"aaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbb", "cccccccccccccccc"};

// Levels are counted from 0, and the file names must match those in threeLevels for the wins to be
// found. Each win gets its own time, 1000 ms for level 0, 2000 for level 1 and 3000 for level 2,
// so a best time shows which level it came from.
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
    // The flow must be on a level's card, where GO starts play; during play the same key would
    // pause. A failed assertion here returns from this helper only, and the calling test runs on.
    ASSERT_EQ(Command::PLAY, flow.key(Key::GO));
    for (int i = 0; i < ticks; ++i) {
        flow.ticked(60.0);
    }
    win ? flow.won() : flow.lost();
}

// Each line gets a newline, the last one too, so expected texts end in "\n" and a blank line shows
// as "\n\n".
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
        // The first level not won is chosen, even if a later one is won: with only level 1 won it
        // is 0. With all won there is none left, and the last level is chosen.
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
    // The second press finds no level above the first, and the choice stays at 0 rather than
    // wrapping round.
    flow.key(Key::UP);
    EXPECT_EQ(0, flow.selected());
    EXPECT_EQ(Command::LOAD_LEVEL, flow.key(Key::GO));
    EXPECT_EQ(Screen::CARD, flow.screen());
    EXPECT_EQ(0, flow.level());
    // Nothing is running behind a card, so leaving it needs no STOP_LEVEL.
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
    // 90 ticks at 60 a second are 1.5 s, hence 1500 ms and "0:01.5" below.
    play(flow, 90, false);
    EXPECT_EQ(Screen::LOST, flow.screen());
    EXPECT_EQ(1500, flow.elapsedMs());
    EXPECT_EQ("Caught!\nYou lasted 0:01.5\nSpace or R: try again   Escape: level select\n", screenText(flow));
    EXPECT_FALSE(flow.isWon(0));

    // One press and the level is played again, without its card.
    ASSERT_EQ(Command::RESTART, flow.key(Key::GO));
    EXPECT_EQ(Screen::PLAYING, flow.screen());
    EXPECT_EQ(0, flow.level());
    EXPECT_EQ(0, flow.elapsedMs()) << "a new try starts from nothing";
    // The ticks are fed by hand because the restart has already begun play; the GO that play()
    // sends first would pause it.
    for (int i = 0; i < 120; ++i) {
        flow.ticked(60.0);
    }
    flow.won();
    EXPECT_EQ(Screen::WON, flow.screen());
    EXPECT_TRUE(flow.newBest());
    EXPECT_EQ(2000, flow.best(0));
    EXPECT_EQ("Well done!\nLevel 1 won in 0:02.0\nA new best time!\nSpace: next level   Escape: level select\n",
              screenText(flow));

    ASSERT_EQ(Command::LOAD_LEVEL, flow.key(Key::GO));
    EXPECT_EQ(1, flow.level());
    EXPECT_EQ("Level 2 of 3: b.txt\n" + std::string(CampaignCards::GOAL) + "\n" + CampaignCards::KEYS +
                  "\nSpace: start   Escape: level select\n",
              screenText(flow));
    play(flow, 60, true);
    ASSERT_EQ(Command::LOAD_LEVEL, flow.key(Key::GO));
    play(flow, 60, true);
    // Winning the last level leaves no next one to load, so GO reports the end of the campaign
    // instead.
    EXPECT_EQ(Command::FINISHED, flow.key(Key::GO));
    EXPECT_EQ(Screen::CLOSING, flow.screen());
    EXPECT_EQ(Command::NONE, flow.key(Key::UP));
    EXPECT_EQ(Screen::CLOSING, flow.screen());
    EXPECT_EQ(Command::NONE, flow.key(Key::GO));
    EXPECT_EQ(Screen::SELECT, flow.screen());
    EXPECT_TRUE(flow.isOpen(2));
}

// Escape in play pauses; a second Escape leaves the level.
TEST(CampaignFlow, EscapeLeavesALevelAndItsEndGoesBackToSelect)
{
    CampaignFlow flow = flowWithWins({0, 1});
    // The choice starts at level 2, the first not won; one step up reaches level 1, whose record
    // is 2000 ms.
    flow.key(Key::UP);
    flow.key(Key::GO);
    flow.key(Key::GO);
    EXPECT_EQ(Command::PAUSE, flow.key(Key::BACK));
    EXPECT_EQ(Screen::PAUSED, flow.screen());
    EXPECT_EQ(Command::STOP_LEVEL, flow.key(Key::BACK));
    EXPECT_EQ(Screen::SELECT, flow.screen());
    // An ending that arrives after the level was left is ignored, so a late call cannot record a
    // win.
    flow.won();
    EXPECT_EQ(Screen::SELECT, flow.screen()) << "a level left cannot be won";

    // Leaving the level kept the choice on level 1, so this loads the same level again.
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
    // The flow drops its wins as soon as it returns FORGET, before the caller reports anything
    // about the file.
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
    // 20 ticks at 20 a second make 1000 ms and 30 at 60 make 500. Each tick adds its own length,
    // so a change of rate in the middle of a level doesn't rescale the time already played.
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
    // An open level not yet won has no status, and its row ends at the name without padding. The
    // total adds up only levels with a best time, and says "level" for a single one.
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

// An edited level stays won, so the levels after it stay open; its best
// time is the old version's, and so starts afresh.
TEST(CampaignFlow, AnEditedLevelKeepsWhatItOpened)
{
    Progress progress;
    // These hashes differ from those in HASHES, which is how the flow tells that both files have
    // changed since they were won.
    progress.recordWin("a.txt", "0000000000000001", 1000);
    progress.recordWin("b.txt", "0000000000000002", 2000);
    CampaignFlow flow(threeLevels(), HASHES, progress);
    EXPECT_TRUE(flow.isWon(0));
    EXPECT_TRUE(flow.isOpen(1));
    EXPECT_TRUE(flow.isOpen(2));
    // -1 means that no best time counts for the level as it is now.
    EXPECT_EQ(-1, flow.best(0));
    EXPECT_EQ(2, flow.selected());
    flow.key(Key::UP);
    flow.key(Key::UP);
    flow.key(Key::GO);
    EXPECT_EQ(std::string::npos, screenText(flow).find("Best time")) << screenText(flow);
    // 300 ticks are 5000 ms, slower than the 1000 recorded under the old hash, so a new best
    // proves that the old time is not compared.
    play(flow, 300, true);
    EXPECT_TRUE(flow.newBest()) << "the first win of this version is its best";
    EXPECT_EQ(5000, flow.best(0));
}

// Space or Escape in play pauses; on the paused screen Space resumes, R
// restarts, Escape leaves; time stands while paused.
TEST(CampaignFlow, ThePausedScreenResumesRestartsOrLeaves)
{
    const struct {
        // Whether the level is paused before the key is pressed; the last three fields are what
        // must hold after it. Only a restart sets the time back to 0. Leaving the level keeps it
        // at 1000.
        bool paused;
        Key key;
        Command command;
        Screen screen;
        long elapsedMs;
    } cases[] = {
        {false, Key::GO, Command::PAUSE, Screen::PAUSED, 1000},
        {false, Key::BACK, Command::PAUSE, Screen::PAUSED, 1000},
        {false, Key::RESTART, Command::RESTART, Screen::PLAYING, 0},
        {false, Key::UP, Command::NONE, Screen::PLAYING, 1000},
        {true, Key::GO, Command::RESUME, Screen::PLAYING, 1000},
        {true, Key::BACK, Command::STOP_LEVEL, Screen::SELECT, 1000},
        {true, Key::RESTART, Command::RESTART, Screen::PLAYING, 0},
        {true, Key::UP, Command::NONE, Screen::PAUSED, 1000},
        {true, Key::FORGET, Command::NONE, Screen::PAUSED, 1000},
    };
    for (const auto& c : cases) {
        // Names the failing case by its key's number, with 100 added when it began paused, so the
        // two cases for one key can be told apart.
        SCOPED_TRACE(static_cast<int>(c.key) + (c.paused ? 100 : 0));
        CampaignFlow flow = flowWithWins({});
        flow.key(Key::GO);
        flow.key(Key::GO);
        for (int i = 0; i < 60; ++i) {
            flow.ticked(60.0);
        }
        if (c.paused) {
            ASSERT_EQ(Command::PAUSE, flow.key(Key::GO));
            EXPECT_EQ("Paused\nLevel 1 of 3: First Steps   0:01.0\nSpace: resume   R: restart   Escape: level select\n",
                      screenText(flow));
            // Had this tick counted, the time would pass 1000 ms and the rows that expect exactly
            // 1000 would fail.
            flow.ticked(60.0);
            flow.won();
            EXPECT_EQ(Screen::PAUSED, flow.screen()) << "a paused level neither runs nor ends";
        }
        EXPECT_EQ(c.command, flow.key(c.key));
        EXPECT_EQ(c.screen, flow.screen());
        EXPECT_EQ(c.elapsedMs, flow.elapsedMs());
        EXPECT_EQ(0, flow.level());
    }
}

// R plays the level again at once from the end of a try, won or lost.
TEST(CampaignFlow, RRestartsFromTheEndOfATry)
{
    for (bool win : {false, true}) {
        CampaignFlow flow = flowWithWins({});
        // One GO brings up the card; play() sends the second, which starts the level.
        flow.key(Key::GO);
        play(flow, 30, win);
        EXPECT_EQ(Command::RESTART, flow.key(Key::RESTART));
        EXPECT_EQ(Screen::PLAYING, flow.screen());
        EXPECT_EQ(0, flow.level());
        EXPECT_EQ(0, flow.elapsedMs());
    }
}

// A win with invincibility on is shown as such, and counts for nothing.
TEST(CampaignFlow, AnInvincibleWinRecordsNothing)
{
    CampaignFlow flow = flowWithWins({});
    flow.key(Key::GO);
    flow.key(Key::GO);
    // A single tick is about 17 ms, which rounds down to the 0:00.0 in the text below.
    flow.ticked(60.0);
    flow.won(true);
    EXPECT_EQ(Screen::WON, flow.screen());
    EXPECT_TRUE(flow.wonInvincible());
    EXPECT_FALSE(flow.newBest());
    EXPECT_FALSE(flow.isWon(0));
    EXPECT_FALSE(flow.isOpen(1));
    EXPECT_TRUE(flow.progress().records().empty());
    EXPECT_EQ(
        "Won with invincibility on\nLevel 1 in 0:00.0: no win and no best time are recorded\n"
        "I: invincibility off\nSpace: try again   R: restart   Escape: level select\n",
        screenText(flow));
    EXPECT_EQ(Command::RESTART, flow.key(Key::GO)) << "the next level is not open";
    EXPECT_EQ(0, flow.level());
    // The restart put the flow back in play, so it can end again, this time as an ordinary win. It
    // counts although no tick has passed.
    flow.won(false);
    EXPECT_FALSE(flow.wonInvincible());
    EXPECT_TRUE(flow.isWon(0));

    // A level already won keeps its record; the next, open, can be played.
    CampaignFlow again = flowWithWins({0});
    again.key(Key::UP);
    again.key(Key::GO);
    // Ten seconds doesn't beat the 1000 ms on record, so the record is still 1000 before the
    // invincible try.
    play(again, 600, true);
    again.key(Key::RESTART);
    // No tick has passed since the restart, so this win would set a best time of 0 if it counted.
    // That best(0) is still 1000 shows that it does not.
    again.won(true);
    EXPECT_EQ(1000, again.best(0));
    EXPECT_NE(std::string::npos, screenText(again).find("Space: next level")) << screenText(again);
    EXPECT_EQ(Command::LOAD_LEVEL, again.key(Key::GO));
    EXPECT_EQ(1, again.level());
}

// One not yet reached opens nothing: the levels after it wait for the
// levels before it.
TEST(CampaignFlow, ALevelThatCannotBeLoadedOpensNothingBeforeItIsReached)
{
    CampaignFlow flow = flowWithWins({});
    // Levels are marked by index from 0, so this is b.txt, while level 0 is still to be won.
    flow.markUnloadable(1, "b.txt:3: unknown entity \"DOTT\"");
    EXPECT_FALSE(flow.isOpen(1));
    EXPECT_FALSE(flow.isOpen(2)) << "opened by a level no one has reached";
    ASSERT_EQ(Command::LOAD_LEVEL, flow.key(Key::GO));
    play(flow, 60, true);
    EXPECT_TRUE(flow.isOpen(2)) << "the first won, the second is passed over";
}

// A level that cannot be loaded is marked with its reason; choosing it
// shows the reason; the level after it opens as if it had been passed.
TEST(CampaignFlow, ALevelThatCannotBeLoadedIsPassedOver)
{
    CampaignFlow flow = flowWithWins({0});
    ASSERT_EQ(1, flow.selected());
    flow.markUnloadable(1, "b.txt:3: unknown entity \"DOTT\"");
    EXPECT_TRUE(flow.isUnloadable(1));
    EXPECT_FALSE(flow.isUnloadable(0));
    EXPECT_EQ("", flow.unloadableReason(0));
    EXPECT_TRUE(flow.isOpen(2));
    // Marking the chosen level as unloadable moves the choice on to the next open level not won.
    EXPECT_EQ(2, flow.selected()) << "a returning player starts on a level that loads";
    // An unloadable level can still be reached with the arrows, so that its reason can be read.
    flow.key(Key::UP);
    EXPECT_EQ(
        "Tarnwick\n\n"
        "  1. First Steps                won   best 0:01.0\n"
        "> 2. b.txt                      cannot be loaded\n"
        "  3. Last\n\n"
        "Total best 0:01.0 over 1 level\n"
        "b.txt:3: unknown entity \"DOTT\"\n"
        "Up, Down: choose   Enter or Space: play   F: forget progress   Escape: quit\n",
        screenText(flow));
    // There is nothing to load, so the caller gets no command and the flow shows the reason by
    // itself.
    EXPECT_EQ(Command::NONE, flow.key(Key::GO));
    EXPECT_EQ(Screen::UNLOADABLE, flow.screen());
    // The card breaks the reason after its "b.txt:3:" prefix, whereas level select above keeps it
    // on one line.
    EXPECT_EQ(
        "Level 2 of 3: b.txt\nThis level cannot be loaded:\nb.txt:3:\nunknown entity \"DOTT\"\n"
        "Space: next level   Escape: level select\n",
        screenText(flow));
    EXPECT_EQ(Command::LOAD_LEVEL, flow.key(Key::GO)) << "the campaign goes on";
    EXPECT_EQ(2, flow.level());

    // Found only when the level is built: its card gives way to the reason.
    flow.loadFailed("c.txt:1: does not start with WIDTH");
    EXPECT_EQ(Screen::UNLOADABLE, flow.screen());
    EXPECT_TRUE(flow.isUnloadable(2));
    EXPECT_EQ(Command::NONE, flow.key(Key::GO)) << "after the last level, level select";
    EXPECT_EQ(Screen::SELECT, flow.screen());
    EXPECT_EQ(Command::NONE, flow.key(Key::DOWN));
    EXPECT_EQ(2, flow.selected());
}

// A restart that cannot build the level shows why, too.
TEST(CampaignFlow, ARestartThatCannotLoadShowsWhy)
{
    CampaignFlow flow = flowWithWins({});
    flow.key(Key::GO);
    play(flow, 10, false);
    ASSERT_EQ(Command::RESTART, flow.key(Key::RESTART));
    flow.loadFailed("a.txt: could not be read");
    EXPECT_EQ(Screen::UNLOADABLE, flow.screen());
    // The level after it opens although nothing has been won, since an unloadable level counts as
    // passed once reached.
    EXPECT_TRUE(flow.isOpen(1));
    EXPECT_EQ(Command::NONE, flow.key(Key::BACK));
    EXPECT_EQ(Screen::SELECT, flow.screen());
    EXPECT_EQ(0, flow.selected());
}

// A notice shows on whatever screen is up, once: the next key clears it.
TEST(CampaignFlow, ANoticeShowsUntilTheNextKey)
{
    CampaignFlow flow = flowWithWins({});
    flow.tell("Progress cannot be saved in /ro (Read-only file system); play goes on.");
    // An empty notice leaves the one already set in place, so a caller may pass on an empty
    // message without wiping an earlier one.
    flow.tell("");
    std::vector<CardLine> lines = CampaignCards::lines(flow);
    // Stops the test here if there are no lines, because calling back() on an empty vector is
    // undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("Progress cannot be saved in /ro (Read-only file system); play goes on.", lines.back().text);
    EXPECT_EQ(CardLine::Style::NOTICE, lines.back().style);
    flow.key(Key::GO);
    EXPECT_EQ("", flow.notice());
    EXPECT_EQ(std::string::npos, screenText(flow).find("/ro"));
    flow.key(Key::GO);
    flow.tell("shown later");
    EXPECT_TRUE(CampaignCards::lines(flow).empty()) << "nothing is drawn over play";
    // This key pauses the game yet doesn't clear the notice, which could not be seen during play.
    // A key clears a notice only from a screen that showed it.
    flow.key(Key::GO);
    EXPECT_NE(std::string::npos, screenText(flow).find("shown later\n")) << "the paused screen shows it";
}

// Forgetting that could not remove the file gives the progress back.
TEST(CampaignFlow, AFailedForgetKeepsTheProgress)
{
    CampaignFlow flow = flowWithWins({0, 1});
    flow.key(Key::FORGET);
    ASSERT_EQ(Command::FORGET, flow.key(Key::YES));
    // The wins were already dropped when FORGET was returned, so this call has to bring them back,
    // times included, and choose the level again.
    flow.forgetFailed("The progress file /p could not be removed (Permission denied); progress is kept.");
    EXPECT_TRUE(flow.isWon(1));
    EXPECT_EQ(2000, flow.best(1));
    EXPECT_EQ(2, flow.selected());
    EXPECT_NE(std::string::npos, screenText(flow).find("could not be removed")) << screenText(flow);
}

// However long the list, the chosen level is among the rows shown, and the
// lines above and below count what is hidden.
TEST(CampaignFlow, LevelSelectShowsAWindowAroundTheChosenLevel)
{
    std::string text;
    Progress progress;
    std::vector<std::string> hashes;
    for (int i = 0; i < 40; ++i) {
        text += "level" + std::to_string(i) + ".txt  Level number " + std::to_string(i + 1) + "\n";
        // All levels share one hash. That does no harm, because wins are found by file name and
        // the hash is only compared within that record.
        hashes.push_back("aaaaaaaaaaaaaaaa");
        progress.recordWin("level" + std::to_string(i) + ".txt", hashes.back(), 1000);
    }
    std::istringstream in(text);
    CampaignFlow flow(CampaignList::parse(in, "list.txt", ""), hashes, progress);
    ASSERT_EQ(39, flow.selected());
    // Steps from level 39 up to level 0, so the window is checked at both ends of the list and
    // everywhere between. The last key press has no level left to move to.
    for (int step = 0; step < 40; ++step) {
        const int chosen = flow.selected();
        SCOPED_TRACE(chosen);
        const std::vector<CardLine> lines = CampaignCards::lines(flow, 10);
        int listed = 0;
        int hidden = 0;
        int counts = 0;
        bool seen = false;
        for (const CardLine& line : lines) {
            // Only rows of the level list count towards the limit of 10; the title, totals and
            // keys are drawn besides.
            if (!line.listed) {
                continue;
            }
            ++listed;
            int more = 0;
            // The result is 1 only if a number was read after the dots, so a row that names a
            // level fails to match and goes to the else branch.
            if (std::sscanf(line.text.c_str(), "  ... %d more", &more) == 1) {
                hidden += more;
                ++counts;
            } else {
                // The mark and the style must agree on each level row. Searching backwards from
                // position 0 finds "> " only at the very start of the text.
                EXPECT_EQ(line.style == CardLine::Style::CHOSEN, line.text.rfind("> ", 0) == 0) << line.text;
            }
            seen = seen || line.style == CardLine::Style::CHOSEN;
        }
        EXPECT_TRUE(seen);
        EXPECT_LE(listed, 10);
        // Count lines are listed rows but not levels, so they are taken off again. For example,
        // one line counting 31 hidden levels and nine level rows give 31 + 10 - 1 = 40.
        EXPECT_EQ(40, hidden + listed - counts) << "each level shown or counted";
        flow.key(Key::UP);
    }
    // Title, a blank, the totals, a blank, the keys.
    EXPECT_EQ(40u + 5u, CampaignCards::lines(flow).size()) << "every level, unwindowed";
}

// Names are cut by characters, never inside one, with an ellipsis.
TEST(CampaignCards, CutsLongTextByCharacters)
{
    // The limit includes the ellipsis, which takes one column though it is three bytes in UTF-8:
    // cutting "Twin Reefs" to 9 keeps eight characters. At 1 only the ellipsis fits, and at 0
    // nothing does. The literals are split before the final "e" because a hex escape takes in
    // every hex digit that follows, and "\xa9e" would be read as one escape.
    const struct {
        const char* text;
        std::size_t columns;
        const char* cut;
    } cases[] = {
        {"Twin Reefs", 10, "Twin Reefs"},
        {"Twin Reefs", 9, "Twin Ree\xe2\x80\xa6"},
        {"Cr\xc3\xa8me Br\xc3\xbbl\xc3\xa9"
         "e",
         12,
         "Cr\xc3\xa8me Br\xc3\xbbl\xc3\xa9"
         "e"},
        {"Cr\xc3\xa8me Br\xc3\xbbl\xc3\xa9"
         "e",
         4, "Cr\xc3\xa8\xe2\x80\xa6"},
        {"\xe5\x8d\x97\xe3\x81\xae\xe5\xb3\xb6", 2, "\xe5\x8d\x97\xe2\x80\xa6"},
        {"abc", 1, "\xe2\x80\xa6"},
        {"abc", 0, ""},
        {"", 4, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.cut, CampaignCards::cut(c.text, c.columns)) << c.text << " " << c.columns;
        EXPECT_LE(CampaignCards::columnsOf(CampaignCards::cut(c.text, c.columns)), c.columns);
    }
    // 12 characters held in 15 bytes, so a count of bytes would fail here.
    EXPECT_EQ(12u, CampaignCards::columnsOf("Cr\xc3\xa8me Br\xc3\xbbl\xc3\xa9"
                                            "e"));
}

}  // namespace
