/*
 * Launches the game with an argument, level or data folder it can't use, and checks what comes
 * back: the exact text on standard error, nothing on standard output, and the exit status. Each
 * row of the table at the end becomes one test through a single body, which sets up the files the
 * row asks for before the launch and compares once the game has finished.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/GameTest.h"

namespace {

// Nothing is wrong with this level, so a case that uses it can fail only through the data file it
// removes.
const std::string goodLevel = levelText({
    "LEVEL_WIDTH 10",
    "LEVEL_HEIGHT 10",
    "PLAYER_STARTING_ORIENTATION 5 1 N",
    "DOT 1 9",
});

// Rows fill the fields by position, so a new field belongs at the end, with a default as removed
// has.
struct StartupCase {
    const char* name;
    std::vector<std::string> args;
    std::string level;         // written to level.txt when not empty
    std::string err;           // the whole standard error; $DIR stands for the scratch directory
    std::string removed = "";  // a data file taken away first
};

// GoogleTest finds this through the type's namespace and prints the name in its messages instead
// of the raw bytes.
void PrintTo(const StartupCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string withDir(std::string text, const std::string& dir)
{
    // The search restarts from the beginning after each replacement, so dir must not contain $DIR
    // itself or the loop would not end.
    for (size_t at = text.find("$DIR"); at != std::string::npos; at = text.find("$DIR")) {
        text.replace(at, 4, dir);
    }
    return text;
}

class StartupError : public GameTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupError, ReachesThePlayerAsAMessageAndStatusMinusOne)
{
    const StartupCase& c = GetParam();
    if (!c.level.empty()) {
        writeFile("level.txt", c.level);
    }
    if (!c.removed.empty()) {
        removeFile(c.removed);
    }
    std::vector<std::string> args;
    for (const std::string& a : c.args) {
        args.push_back(withDir(a, workDir()));
    }
    launch(args);
    ProcessResult result = finish();
    EXPECT_FALSE(result.timedOut);
    // An exit status keeps only the low eight bits, so -1 arrives as 255.
    EXPECT_EQ(255, result.exitStatus);
    EXPECT_EQ(withDir(c.err, workDir()), result.err);
    EXPECT_EQ("", result.out);
}

// A wrong command line stops the game before it needs a display: those
// cases run with none, in the shell's own tests.
INSTANTIATE_TEST_SUITE_P(
    Game, StartupError,
    ::testing::Values(
        StartupCase{"MissingLevel", {"nowhere.txt"}, "", "File nowhere.txt could not be opened for reading.\n"},
        StartupCase{"MissingLevelByFullPath",
                    {"$DIR/gone/level.txt"},
                    "",
                    "File $DIR/gone/level.txt could not be opened for reading.\n"},
        StartupCase{
            "UnknownKeyword",
            {"level.txt"},
            levelText({"LEVEL_WIDTH 10", "LEVEL_HEIGHT 10", "PLAYER_STARTING_ORIENTATION 5 1 N", "DOT 1 9", "dot 2 9"}),
            "Encountered unknown entity dot while parsing level file level.txt at line 5\n"},
        StartupCase{"UnknownKeywordFirst",
                    {"./level.txt"},
                    levelText({"  LEVEL_DEPTH 4", "LEVEL_WIDTH 10"}),
                    "Encountered unknown entity LEVEL_DEPTH while parsing level file ./level.txt "
                    "at line 1\n"},
        StartupCase{"MalformedLine",
                    {"level.txt"},
                    levelText({"LEVEL_WIDTH 10", "LEVEL_HEIGHT 10", "PLAYER_STARTING_ORIENTATION 5 1 Q"}),
                    "Error in level file level.txt at line 3: PLAYER_STARTING_ORIENTATION direction must be "
                    "E, N, W or S, not Q\n"},
        StartupCase{"MissingAnimation", {"level.txt"}, goodLevel, "File mb.txt could not be opened.\n", "mb.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
