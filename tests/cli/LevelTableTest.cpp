#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "replay/Difficulty.h"
#include "replay/MedalTargets.h"
#include "replay/RunLog.h"
#include "check/LevelChecker.h"

namespace {

const std::string DATA = TARNWICK_DATA_DIR;
const std::string TABLE = std::string(TARNWICK_SOURCE_DIR) + "/docs/levels.md";
const std::string TARGETS = DATA + "/targets.txt";

// The level files of the campaign list, in order; a name after a path is
// left out, as the launcher leaves it out.
std::vector<std::string> campaign()
{
    std::ifstream in(DATA + "/campaign.txt");
    std::vector<std::string> levels;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string path;
        if (words >> path && path[0] != '#') {
            levels.push_back(path);
        }
    }
    return levels;
}

// The cells of the table's row for a level file, trimmed; empty when none.
std::vector<std::string> rowOf(const std::string& level)
{
    std::ifstream in(TABLE);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        std::string cell;
        std::getline(row, cell, '|');
        while (std::getline(row, cell, '|')) {
            std::size_t first = cell.find_first_not_of(' ');
            std::size_t last = cell.find_last_not_of(' ');
            cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        }
        if (cells.size() > 1 && cells[1] == "`" + level + "`") {
            return cells;
        }
    }
    return {};
}

// The columns of a row: place, file, name, map, teaches, checker, then the
// difficulty figures in the order Difficulty::cells gives them.
const std::size_t PLACE = 0;
const std::size_t CHECKER = 5;
const std::size_t FIGURES = 6;

// Under the sanitizers the weaker games would take minutes a level: there
// the best game's figures are checked, and the optimised build checks all.
#if defined(__SANITIZE_ADDRESS__)
const bool WHOLE_LADDER = false;
#else
const bool WHOLE_LADDER = true;
#endif

class BundledLevelFigures : public ::testing::TestWithParam<std::string> {};

// The table says what the checker and the autopilot find today: a level
// changed without its row fails here, with the figures to write.
TEST_P(BundledLevelFigures, MatchWhatTheCheckerAndTheAutopilotFind)
{
    const std::string level = GetParam();
    std::vector<std::string> row = rowOf(level);
    ASSERT_EQ(FIGURES + 4, row.size()) << "no row, or a malformed one, for " << level << " in " << TABLE;

    LevelChecker checker(DATA + "/" + level);
    EXPECT_TRUE(checker.getProblems().empty()) << checker.getProblems().front().format();
    EXPECT_EQ("no errors, no warnings", row[CHECKER]);

    std::vector<std::string> figures = Difficulty::measure(DATA + "/" + level, WHOLE_LADDER).cells();
    std::vector<std::string> written(row.begin() + FIGURES, row.end());
    if (!WHOLE_LADDER) {
        figures.resize(2);
        written.resize(2);
    }
    EXPECT_EQ(figures, written) << level << " measures | " << figures[0] << " | " << figures[1] << " | "
                                << (WHOLE_LADDER ? figures[2] + " | " + figures[3] + " |" : std::string());

    // The medal targets are the autopilot's best game and the margins over it.
    std::ifstream targetsFile(TARGETS);
    const MedalTargets table = MedalTargets::parse(targetsFile, TARGETS);
    const std::string hash = RunLog::hashOfFile(DATA + "/" + level);
    const LevelTargets* kept = table.find(hash);
    LevelTargets wanted = MedalTargets::fromAutopilot(std::stoll(figures[0]));
    ASSERT_NE(nullptr, kept) << level << " has no line for hash " << hash << " in " << TARGETS
                             << ": write it with tarnwick-replay --targets";
    EXPECT_EQ(level, kept->fileName);
    EXPECT_EQ(std::vector<long long>({wanted.autopilot, wanted.gold, wanted.silver, wanted.bronze}),
              std::vector<long long>({kept->autopilot, kept->gold, kept->silver, kept->bronze}))
        << level << " in " << TARGETS << ": write it again with tarnwick-replay --targets";
}

// The bundled levels, named here so that the list of tests does not hang on
// the campaign file; the campaign is checked against it below.
const std::vector<std::string> BUNDLED = {"l1.txt", "l2.txt", "l3.txt", "l4.txt",  "l5.txt",  "l6.txt",
                                          "l7.txt", "l8.txt", "l9.txt", "l10.txt", "l11.txt", "l12.txt"};

INSTANTIATE_TEST_SUITE_P(Data, BundledLevelFigures, ::testing::ValuesIn(BUNDLED), [](const auto& info) {
    std::string name = info.param;
    return name.substr(0, name.find('.'));
});

// The campaign plays every bundled level once and climbs: a level is never
// easier, by the table's score, than any level two or more places before
// it; the table lists the levels in the campaign's order.
TEST(LevelTable, OrdersTheCampaignByDifficulty)
{
    std::vector<std::string> levels = campaign();
    std::vector<std::string> sorted = levels;
    std::vector<std::string> bundled = BUNDLED;
    std::sort(sorted.begin(), sorted.end());
    std::sort(bundled.begin(), bundled.end());
    ASSERT_EQ(bundled, sorted);
    std::vector<double> scores;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::vector<std::string> row = rowOf(levels[i]);
        ASSERT_EQ(FIGURES + 4, row.size()) << levels[i];
        EXPECT_EQ(std::to_string(i + 1), row[PLACE]) << levels[i];
        scores.push_back(std::stod(row.back()));
        for (std::size_t j = 0; j + 1 < i; ++j) {
            EXPECT_GE(scores[i], scores[j]) << levels[i] << " is easier than " << levels[j];
        }
    }
}

}  // namespace
