/*
 * Plays the gauntlet level in the real game while it records a run file, then feeds that file to
 * the replay program and compares the two. The game's printed outcome and the tick on the run's
 * end line are what the replay's last line must repeat. Each case picks the keys typed before Up
 * is held.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/GameTest.h"

namespace {

// The tick of the run file's end line, or -1.
long long endTick(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    long long tick = -1;
    while (std::getline(in, line)) {
        std::size_t end = line.find(" end");
        // Only a line that finishes with " end" counts: in "412 end" the match is at 3, and 3 + 4
        // is the line's length, so 412 is parsed. A later such line overrides an earlier one.
        if (end != std::string::npos && end + 4 == line.size()) {
            tick = std::stoll(line.substr(0, end));
        }
    }
    return tick;
}

// `keys` and `lines` run in parallel, so `lines` needs an entry for every key, even a silent one.
struct RecordCase {
    const char* name;
    std::vector<std::string> keys;   // typed before Up, each awaited
    std::vector<std::string> lines;  // what each key prints, "" for nothing
    // Must end in a newline, since the test cuts off the last character before matching the
    // replay.
    std::string outcome;
};

void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.name;
}

class RecordedGame : public GameTest, public ::testing::WithParamInterface<RecordCase> {};

// Keys pressed in the real game through XTEST, at whatever ticks they land,
// replay headless to the game's own outcome at the tick the game ended.
TEST_P(RecordedGame, ReplaysToTheSameOutcomeAtTheSameTick)
{
    const RecordCase& c = GetParam();
    writeFile("level.txt", gauntletLevel());
    std::string run = workDir() + "/run.txt";
    setenv("TARNWICK_RECORD", run.c_str(), 1);
    launch();
    // Cleared once the game is launched, so that neither the replay nor a later test inherits it.
    unsetenv("TARNWICK_RECORD");
    waitUntilPlaying();
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
        type(c.keys[i]);
        if (!c.lines[i].empty()) {
            ASSERT_TRUE(waitForOutput(c.lines[i])) << out();
        }
    }
    hold("Up");
    ProcessResult game = finish();
    ASSERT_FALSE(game.timedOut);
    ASSERT_EQ(0, game.exitStatus);
    std::string said;
    for (const std::string& line : c.lines) {
        said += line.empty() ? "" : line + "\n";
    }
    ASSERT_EQ(said + c.outcome, game.out);

    long long tick = endTick(run);
    ASSERT_GT(tick, 0) << "no end line in the run";
    ProcessResult replay = runProcess({TARNWICK_REPLAY, "level.txt", "run.txt"}, workDir());
    EXPECT_EQ(0, replay.exitStatus) << replay.err;
    // The search starts at size - 2 to step over the final newline: "a\nb\n" gives "b\n". With a
    // single line rfind returns npos, and npos + 1 wraps to 0, taking the whole text.
    std::string last = replay.out.substr(replay.out.rfind('\n', replay.out.size() - 2) + 1);
    std::string outcome = c.outcome.substr(0, c.outcome.size() - 1);
    // Position 0 means the line starts with this text; the " (" closes the number, so tick 41
    // can't pass for 412.
    EXPECT_EQ(0u, last.find(outcome + " at tick " + std::to_string(tick) + " (")) << replay.out;
    for (const std::string& line : c.lines) {
        if (line.empty()) {
            continue;
        }
        EXPECT_NE(std::string::npos, replay.out.find(line + " at tick ")) << replay.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Game, RecordedGame,
    ::testing::Values(RecordCase{"Lost", {}, {}, "YOU LOSE!\n"},
                      // Speed and invincibility change the game; the run keeps them.
                      RecordCase{"WonFaster",
                                 {"i", "plus", "plus"},
                                 {"Invincibility ON", "Game speed up (55 FPS)", "Game speed up (50 FPS)"},
                                 "YOU WIN!\n"},
                      RecordCase{
                          "WonAfterAPause", {"i", "space", "space"}, {"Invincibility ON", "", ""}, "YOU WIN!\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
