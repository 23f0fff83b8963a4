/*
 * Runs the tarnwick-check program as a child process and compares its exit status and output with
 * what each input should bring. Findings are read from standard output, while standard error is
 * kept for misuse. The status is 0 when there are no errors, even with warnings, 1 when an error
 * was found and 2 when the arguments are wrong. Single levels are written to a new folder first;
 * later tests turn to several files at once, the bundled levels and the game's data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Process.h"

namespace {

const std::string HEADER = "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\n";

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The program runs with dir as its working folder, so file names can be relative, and the report
// repeats them as they were given.
ProcessResult check(const std::vector<std::string>& args, const std::string& dir)
{
    std::vector<std::string> argv = {TARNWICK_CHECK};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProcess(argv, dir);
}

// Checks one level text written as level.txt in a fresh folder.
ProcessResult checkLevel(const std::string& text)
{
    std::string dir = makeTempDir();
    writeFile(dir + "/level.txt", text);
    return check({"level.txt"}, dir);
}

struct Case {
    const char* name;
    std::string level;
    std::string expected;  // one whole line of the report
    int status;
};

}  // namespace

TEST(CheckTool, ReportsEachProblemOnTheLineItComesFrom)
{
    const Case cases[] = {
        {"refused by the game", HEADER + "DOT 3 5\nBOXX 1 1 1 1\n", "level.txt:5: error: unknown entity BOXX", 1},
        {"bad direction", HEADER + "NPC_STARTING_ORIENTATION 9 9 Q\nDOT 3 5\n",
         "level.txt:4: error: NPC_STARTING_ORIENTATION direction must be E, N, W or S, not Q", 1},
        {"dot outside the world", HEADER + "DOT 3 5\nDOT 21 5\n",
         "level.txt:5: error: the dot at (21, 5) lies outside the world", 1},
        {"powerup inside a prop", HEADER + "DOT 3 5\nISLAND 10 5 2 2\nFEAR_POWERUP 10.5 5\n",
         "level.txt:6: error: the FEAR_POWERUP at (10.5, 5) lies inside the ISLAND of line 5", 1},
        {"dot behind a wall", HEADER + "BOX 10 5 1 10\nDOT 3 5\nDOT 15 5\n",
         "level.txt:6: error: the dot at (15, 5) cannot be reached from the player's start", 1},
        {"powerup behind a wall", HEADER + "BOX 10 5 1 10\nDOT 3 5\nSPEED_POWERUP 15 5\n",
         "level.txt:6: error: the SPEED_POWERUP at (15, 5) cannot be reached from the player's start", 1},
        {"player inside a prop", HEADER + "TORCH 2 5 0.5 0.5\nDOT 3 8\n",
         "level.txt:3: error: the player starts inside the TORCH of line 4", 1},
        {"bot touching the player", HEADER + "NPC_STARTING_ORIENTATION 2.5 5 W\nDOT 8 5\n",
         "level.txt:4: error: the bot starts 0.5 from the player, within touching distance: the game is lost at once",
         1},
        {"no dots", HEADER + "SPEED_POWERUP 8 5\n", "level.txt:4: error: the level has no dots: it is won at once", 1},
        {"eight powerups",
         HEADER + "DOT 3 5\nSPEED_POWERUP 5 1\nSPEED_POWERUP 6 1\nSPEED_POWERUP 7 1\n"
                  "FEAR_POWERUP 8 1\nFEAR_POWERUP 9 1\nFREEZE_POWERUP 10 1\nFREEZE_POWERUP 11 1\n"
                  "FREEZE_POWERUP 12 1\n",
         "level.txt:12: warning: the level has 8 powerups, more than 7: this one and the rest get no light", 0},
        {"walled-in bot",
         HEADER + "BOX 16 2 4 0.5\nBOX 16 8 4 0.5\nBOX 14 5 0.5 6\nBOX 18 5 0.5 6\n"
                  "NPC_STARTING_ORIENTATION 16 5 W\nDOT 3 5\n",
         "level.txt:8: warning: the bot is walled in: it can never reach the player", 0},
        {"dots eaten together", HEADER + "DOT 3 5\nDOT 3.3 5.3\n",
         "level.txt:5: warning: the dot at (3.3, 5.3) is within eating reach of the dot at (3, 5) of line 4: both "
         "are eaten together",
         0},
        {"large world", "LEVEL_WIDTH 600\nLEVEL_HEIGHT 20\nPLAYER_STARTING_ORIENTATION 2 5 E\nDOT 3 5\n",
         "level.txt:2: warning: the world is 600 x 20, larger than 500 x 500: slow to draw", 0},
        {"world wider than the sea", "LEVEL_WIDTH 130\nLEVEL_HEIGHT 20\nPLAYER_STARTING_ORIENTATION 2 5 E\nDOT 3 5\n",
         "level.txt:1: warning: the world is 130 wide, but the sea reaches only 100 into it: there is no water where "
         "x is below 30",
         0},
        {"world taller than the sea",
         "LEVEL_HEIGHT 100.5\nLEVEL_WIDTH 20\nPLAYER_STARTING_ORIENTATION 2 5 E\nDOT 3 5\n",
         "level.txt:1: warning: the world is 100.5 high, but the sea reaches only 100 into it: there is no water "
         "where y is above 100",
         0},
        {"many dots",
         "LEVEL_WIDTH 120\nLEVEL_HEIGHT 100\nPLAYER_STARTING_ORIENTATION 0.5 0.5 E\n"
         "DOT_LINE 1 1 100 100\nDOT 110 50\n",
         "level.txt:5: warning: the level has 10001 dots, more than 10000: slow to draw", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessResult result = checkLevel(c.level);
        EXPECT_EQ(result.exitStatus, c.status) << result.out;
        // Other findings may stand beside the expected one: the world 600 wide is also wider than
        // the sea. The added newline makes the match run to the end of the line.
        EXPECT_NE(result.out.find(c.expected + "\n"), std::string::npos) << result.out;
        EXPECT_EQ(result.err, "");
    }
}

// Worlds and props at the edges of what the game can hold: each gets its own
// finding, never a wrong verdict about reach.
TEST(CheckTool, SaysWhatTheGameDoesWithWorldsAndSizesAtTheEdges)
{
    struct EdgeCase {
        const char* name;
        std::string level;
        std::string expected;  // one whole line of the report, or "" for none
        std::string absent;    // text the report must not hold
        int status;
    };
    const std::string player = "PLAYER_STARTING_ORIENTATION 2 5 E\n";
    const std::string world = "LEVEL_WIDTH 10\nLEVEL_HEIGHT 10\n" + player;
    const EdgeCase cases[] = {
        {"coordinates lost to a huge width", "LEVEL_WIDTH 1e308\nLEVEL_HEIGHT 10\n" + player + "DOT 7 0\n",
         "level.txt:2: error: the world is 1e+308 x 10: the game rounds its positions to steps of 1.99584e+292, so "
         "things do not stand where the file puts them (keep each side below 8.79609e+12)",
         "cannot be reached", 1},
        {"first side too large to hold positions",
         "LEVEL_WIDTH 10\nLEVEL_HEIGHT 8796093022208\n" + player + "DOT 3 5\n",
         "level.txt:2: error: the world is 10 x 8.79609e+12: the game rounds its positions to steps of 0.00195312, so "
         "things do not stand where the file puts them (keep each side below 8.79609e+12)",
         "cannot be reached", 1},
        {"last side that still holds positions", "LEVEL_WIDTH 10\nLEVEL_HEIGHT 8796093022207\n" + player + "DOT 3 5\n",
         "", "error:", 0},
        {"world as large as the sea", "LEVEL_WIDTH 100\nLEVEL_HEIGHT 100\n" + player + "DOT 3 5\n", "", "sea", 0},
        {"zero width", "LEVEL_WIDTH 0\nLEVEL_HEIGHT 10\n" + player + "DOT 0 5\n",
         "level.txt:2: error: the world is 0 x 10: it has no area, so nothing can move in it", "cannot be reached", 1},
        {"negative height", "LEVEL_HEIGHT -4\nLEVEL_WIDTH 10\n" + player + "DOT 3 5\n",
         "level.txt:2: error: the world is 10 x -4: it has no area, so nothing can move in it", "cannot be reached", 1},
        {"area that rounds to zero", "LEVEL_WIDTH 1e-200\nLEVEL_HEIGHT 1e-200\n" + player + "DOT 0 0\n",
         "level.txt:2: error: the world is 1e-200 x 1e-200: it has no area, so nothing can move in it",
         "cannot be reached", 1},
        {"island of negative size", world + "DOT 8 8\nISLAND 5 2 -1 1\n",
         "level.txt:5: warning: the ISLAND at (5, 2) has the size -1 x 1: the game draws it inside out, and "
         "dinosaurs pass through it",
         "", 0},
        {"box of no size", world + "DOT 8 8\nBOX 5 2 0 0\n",
         "level.txt:5: warning: the BOX at (5, 2) has the size 0 x 0: the game draws it flat, yet dinosaurs bump "
         "into a 0.56 x 0.56 rectangle there",
         "", 0},
        {"box thinner than its margin", world + "DOT 8 8\nBOX 5 2 -3 1\n",
         "level.txt:5: warning: the BOX at (5, 2) has the size -3 x 1: the game draws it inside out, and dinosaurs "
         "pass through it",
         "", 0},
        {"flat torch", world + "DOT 8 8\nTORCH 5 2 0 0.5\n",
         "level.txt:5: warning: the TORCH at (5, 2) has the size 0 x 0.5: the game draws it flat, and dinosaurs "
         "pass through it",
         "", 0},
        {"dot under the player", world + "DOT 8 8\nDOT 2.3 5.1\n",
         "level.txt:5: warning: the dot at (2.3, 5.1) is within eating reach of the player's start: it is eaten at "
         "the first tick",
         "", 0},
        {"dot just out of the player's reach", world + "DOT 2.4 5\n", "", "eating reach", 0},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessResult result = checkLevel(c.level);
        EXPECT_EQ(result.exitStatus, c.status) << result.out;
        if (!c.expected.empty()) {
            EXPECT_NE(result.out.find(c.expected + "\n"), std::string::npos) << result.out;
        }
        // A world that cannot hold positions or has no area must get its own error without further
        // complaints about reach that merely follow from it.
        if (!c.absent.empty()) {
            EXPECT_EQ(result.out.find(c.absent), std::string::npos) << result.out;
        }
    }
}

TEST(CheckTool, ReportsEveryBadLineOfAFileNotOnlyTheFirst)
{
    ProcessResult result = checkLevel(HEADER + "DOTT 1 1\nDOT 3 x\nDOT 3 5\nDOT 25 5\nISLAND 1 2\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out,
              "level.txt:4: error: unknown entity DOTT\n"
              "level.txt:5: error: DOT argument y is not a finite number: x\n"
              "level.txt:7: error: the dot at (25, 5) lies outside the world\n"
              "level.txt:8: error: ISLAND is missing its argument xDim\n"
              "1 level checked: 4 errors, 0 warnings\n");
}

TEST(CheckTool, NamesEveryMissingEntryAndAFileThatCannotBeOpened)
{
    std::string dir = makeTempDir();
    writeFile(dir + "/empty.txt", "LEVEL_HEIGHT 5\n");
    ProcessResult result = check({"empty.txt", "absent.txt"}, dir);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.out.find("empty.txt:2: error: the level ends without LEVEL_WIDTH\n"), std::string::npos);
    EXPECT_NE(result.out.find("empty.txt:2: error: the level ends without PLAYER_STARTING_ORIENTATION\n"),
              std::string::npos);
    // There is no line number when the file cannot be opened. It still counts as a level checked,
    // and its error joins the two above to make 3.
    EXPECT_NE(result.out.find("absent.txt: error: "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("2 levels checked: 3 errors"), std::string::npos);
}

TEST(CheckTool, TheBundledLevelsHaveNoErrors)
{
    ProcessResult result = check({"l1.txt", "l2.txt", "l3.txt"}, TARNWICK_DATA_DIR);
    EXPECT_EQ(result.exitStatus, 0) << result.out;
    EXPECT_EQ(result.out.find("error:"), std::string::npos) << result.out;
}

TEST(CheckTool, UsageErrorsExitWithTwoAndHelpWithZero)
{
    const std::vector<std::string> bad[] = {{}, {"--frobnicate", "l1.txt"}, {"--data"}};
    for (const auto& args : bad) {
        ProcessResult result = check(args, TARNWICK_DATA_DIR);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_NE(result.err.find("Usage: tarnwick-check"), std::string::npos);
        // The level named beside the unknown option must not be checked, so no report appears.
        EXPECT_EQ(result.out, "");
    }
    // Help that was asked for goes to standard output; the usage text after a mistake goes to
    // standard error.
    ProcessResult help = check({"--help"}, TARNWICK_DATA_DIR);
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.out.find("Usage: tarnwick-check [--data DIR] LEVEL..."), std::string::npos);
}

TEST(CheckTool, DataChecksTheGamesOwnFilesAndNamesEachBrokenOne)
{
    ProcessResult clean = check({"--data", "."}, TARNWICK_DATA_DIR);
    EXPECT_EQ(clean.exitStatus, 0) << clean.out;

    std::string dir = makeTempDir();
    // The damage is done to a copy, so the real data folder stays as it is for other tests.
    for (const auto& entry : std::filesystem::directory_iterator(TARNWICK_DATA_DIR)) {
        std::filesystem::copy(entry.path(), dir + "/" + entry.path().filename().string());
    }
    writeFile(dir + "/tl.txt", "0 1 2\n");
    writeFile(dir + "/wall.sgi.txt", "short");
    std::filesystem::remove(dir + "/torch.obj.txt");
    writeFile(dir + "/trophy.obj.txt", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n");
    ProcessResult broken = check({"--data", dir}, dir);
    EXPECT_EQ(broken.exitStatus, 1);
    // All four must be named in one run: the program may not stop at the first broken file.
    for (const char* name :
         {"tl.txt:1: error:", "wall.sgi.txt: error:", "torch.obj.txt: error:", "trophy.obj.txt:4: error:"}) {
        EXPECT_NE(broken.out.find(dir + "/" + name), std::string::npos) << name << "\n" << broken.out;
    }
    // Files left whole must not be named, so one broken file does not throw blame on the others.
    for (const char* name : {"mf.txt", "mb.txt", "tr.txt", "of.sgi.txt", "throne.obj.txt"}) {
        EXPECT_EQ(broken.out.find(name), std::string::npos) << name << "\n" << broken.out;
    }
}
