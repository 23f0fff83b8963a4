/*
 * Checks how medals are kept in Progress, earned in CampaignFlow and worded on the cards. The flow
 * tests build a campaign of two levels, drive it with the keys a player would press, and let time
 * pass by calling ticked once for each tick at 60 ticks a second. Winning compares that time with
 * the level's targets and records the result in the flow's progress, which the cards then show.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "campaign/CampaignCards.h"
#include "campaign/CampaignFlow.h"
#include "campaign/Progress.h"
#include "io/ReadError.h"

namespace {

using Key = CampaignKey;

// One hash for each level, in the order of the list; the target table is tied to a level by the
// same hash.
const std::vector<std::string> HASHES = {"aaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbb"};

// Level a has targets (autopilot 600 ticks: 10 s, gold 12 s, silver 15 s,
// bronze 20 s); level b, one of the player's own, has none.
CampaignFlow twoLevels(Progress progress = Progress())
{
    std::istringstream in("a.txt Alpha\nb.txt Beta\n");
    CampaignFlow flow(CampaignList::parse(in, "list.txt", ""), HASHES, std::move(progress));
    MedalTargets table;
    LevelTargets a = MedalTargets::fromAutopilot(600);
    a.hash = HASHES[0];
    a.fileName = "a.txt";
    table.add(a);
    flow.setTargets(table);
    return flow;
}

// Starts from the level list: moves the selection, then presses GO twice, once to load the level
// and once to play it. It ends on the card shown after a win, so press BACK before calling it
// again. At 60 ticks a second, 600 ticks make a win of 10 s.
void win(CampaignFlow& flow, int level, int ticks)
{
    while (flow.selected() != level) {
        flow.key(flow.selected() < level ? Key::DOWN : Key::UP);
    }
    ASSERT_EQ(CampaignCommand::LOAD_LEVEL, flow.key(Key::GO));
    ASSERT_EQ(CampaignCommand::PLAY, flow.key(Key::GO));
    for (int i = 0; i < ticks; ++i) {
        flow.ticked(60.0);
    }
    flow.won();
}

// Joins the card's lines with newlines, so a phrase is found only when it stands within a single
// line.
std::string screenText(const CampaignFlow& flow)
{
    std::string text;
    for (const CardLine& line : CampaignCards::lines(flow)) {
        text += line.text + "\n";
    }
    return text;
}

TEST(ProgressMedals, KeepsTheBestMedalAndRoundTrips)
{
    Progress p;
    EXPECT_FALSE(p.recordMedal("a.txt", HASHES[0], Medal::GOLD)) << "no medal for a level not won";
    p.recordWin("a.txt", HASHES[0], 11000);
    EXPECT_TRUE(p.recordMedal("a.txt", HASHES[0], Medal::SILVER));
    EXPECT_TRUE(p.recordMedal("a.txt", HASHES[0], Medal::GOLD));
    EXPECT_FALSE(p.recordMedal("a.txt", HASHES[0], Medal::BRONZE)) << "a worse medal keeps the better";
    EXPECT_EQ(Medal::GOLD, p.medal("a.txt", HASHES[0]));
    // This level is won without a medal and has a space in its name: it must come back as NONE,
    // with its name whole.
    p.recordWin("my level.txt", HASHES[1], 5000);
    std::istringstream in(p.text());
    std::vector<ReadError> skipped;
    Progress back = Progress::parse(in, "progress.txt", skipped);
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(Medal::GOLD, back.medal("a.txt", HASHES[0]));
    EXPECT_EQ(Medal::NONE, back.medal("my level.txt", HASHES[1]));
    EXPECT_EQ(p.text(), back.text());
    // An edited level starts without its old medal.
    p.recordWin("a.txt", "cccccccccccccccc", 30000);
    EXPECT_EQ(Medal::NONE, p.medal("a.txt", "cccccccccccccccc"));
}

TEST(ProgressMedals, AFileWithoutMedalsStillReadsAndABadMedalLineIsSkipped)
{
    std::istringstream old("tarnwick-progress 1\nwon aaaaaaaaaaaaaaaa 9000 a.txt\n");
    std::vector<ReadError> none;
    Progress p = Progress::parse(old, "progress.txt", none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(9000, p.best("a.txt", HASHES[0]));
    EXPECT_EQ(Medal::NONE, p.medal("a.txt", HASHES[0]));
    const struct {
        std::string line;
        ReadError::Kind kind;
    } cases[] = {
        {"medal aaaaaaaaaaaaaaaa platinum a.txt", ReadError::Kind::UNKNOWN_ENTITY},
        {"medal aaaaaaaaaaaaaaaa gold", ReadError::Kind::UNKNOWN_ENTITY},
        {"medal bbbbbbbbbbbbbbbb gold b.txt", ReadError::Kind::MISSING_ENTRY},
    };
    for (const auto& c : cases) {
        std::istringstream in("tarnwick-progress 1\nwon aaaaaaaaaaaaaaaa 9000 a.txt\n" + c.line + "\n");
        std::vector<ReadError> skipped;
        const Progress kept = Progress::parse(in, "progress.txt", skipped);
        ASSERT_EQ(1u, skipped.size()) << "accepted " << c.line;
        EXPECT_EQ(c.kind, skipped[0].getKind()) << skipped[0].what();
        EXPECT_EQ(3, skipped[0].getLine()) << skipped[0].what();
        // The win above it is kept.
        EXPECT_EQ(9000, kept.best("a.txt", HASHES[0])) << c.line;
    }
}

TEST(CampaignMedals, AWinEarnsTheMedalItsTimeMeetsAndKeepsTheBest)
{
    // At 60 ticks a second these are 21.7 s, past bronze; 16.7 s, within bronze's 20; 11.7 s,
    // within gold's 12 but not the autopilot's 10; and 15.0 s, exactly the silver target, so
    // equalling a target earns it. That last silver comes after a gold and must leave the best at
    // gold.
    const struct {
        int ticks;
        Medal medal;
    } tries[] = {{1300, Medal::NONE}, {1000, Medal::BRONZE}, {700, Medal::GOLD}, {900, Medal::SILVER}};
    CampaignFlow flow = twoLevels();
    Medal best = Medal::NONE;
    for (const auto& t : tries) {
        win(flow, 0, t.ticks);
        EXPECT_EQ(t.medal, flow.earnedMedal()) << t.ticks;
        // Relies on the enum's order: NONE is lowest and a better medal compares greater.
        best = std::max(best, t.medal);
        EXPECT_EQ(best, flow.bestMedal(0)) << t.ticks;
        EXPECT_EQ(best, flow.progress().medal("a.txt", HASHES[0]));
        flow.key(Key::BACK);
    }
}

TEST(CampaignMedals, CardsShowTargetsTheMedalAndWhatTheNextNeeds)
{
    CampaignFlow flow = twoLevels();
    flow.key(Key::GO);
    EXPECT_NE(std::string::npos,
              screenText(flow).find("Autopilot 0:10.0   Gold 0:12.0   Silver 0:15.0   Bronze 0:20.0"))
        << screenText(flow);
    flow.key(Key::GO);
    // 800 ticks are 13.3 s: inside silver's 15 s and 1.3 s short of gold's 12 s, the figures the
    // cards must show.
    for (int i = 0; i < 800; ++i) {
        flow.ticked(60.0);
    }
    flow.won();
    const std::string won = screenText(flow);
    EXPECT_NE(std::string::npos, won.find("Silver medal")) << won;
    EXPECT_NE(std::string::npos, won.find("Gold needs 0:12.0: 1.3 s faster")) << won;

    flow.key(Key::BACK);
    const std::string select = screenText(flow);
    EXPECT_NE(std::string::npos, select.find("won   best 0:13.3  silver")) << select;
    EXPECT_NE(std::string::npos, select.find("Total best 0:13.3 over 1 level")) << select;
    EXPECT_NE(std::string::npos, select.find("Medals: Silver 1")) << select;
}

TEST(CampaignMedals, ALevelWithoutTargetsShowsNone)
{
    Progress progress;
    progress.recordWin("a.txt", HASHES[0], 9000);
    progress.recordMedal("a.txt", HASHES[0], Medal::AUTOPILOT);
    CampaignFlow flow = twoLevels(progress);
    // With the first level already won, the flow opens on the second.
    ASSERT_EQ(1, flow.selected());
    EXPECT_EQ(nullptr, flow.targets(1));
    flow.key(Key::GO);
    EXPECT_EQ(std::string::npos, screenText(flow).find("Gold")) << screenText(flow);
    flow.key(Key::GO);
    // A single tick is about 0.017 s, so the total of 9.0 s and this win still reads 0:09.0.
    flow.ticked(60.0);
    flow.won();
    const std::string won = screenText(flow);
    // The search is for the lower-case word, as in "Silver medal" on the card after a win.
    EXPECT_EQ(std::string::npos, won.find("medal")) << won;
    EXPECT_EQ(std::string::npos, won.find("needs")) << won;
    flow.key(Key::GO);
    const std::string closing = screenText(flow);
    EXPECT_NE(std::string::npos, closing.find("Total best 0:09.0 over 2 levels")) << closing;
    EXPECT_NE(std::string::npos, closing.find("Medals: Autopilot 1")) << closing;
}

}  // namespace
