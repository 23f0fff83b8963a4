/*
 * Checks the parts the editor keeps its files and side jobs in: replacing a file on disk, holding
 * a recovery copy, judging a level's text and playing it on another thread. The file tests work in
 * a temporary directory of their own, while the others hand the level over as text. RecoveryFile
 * is told the time as plain seconds, so its waiting is tested without waiting; just the comparison
 * of file ages needs a real pause.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "editor/AutopilotRun.h"
#include "editor/EditSession.h"
#include "editor/RecoveryFile.h"
#include "io/SafeFile.h"
#include "editor/Verdict.h"
#include "support/Process.h"

#include <chrono>
#include <thread>

TEST(SafeFileTest, ReplacesTheWholeFileKeepingItsModeAndLeavesNoTemporaryBehind)
{
    std::string dir = makeTempDir();
    std::string path = dir + "/level.txt";
    SafeFile::write(path, "old text that is longer\n");
    // Set between the two writes, so the second one has to carry the mode over from the file it
    // replaces.
    chmod(path.c_str(), 0600);
    SafeFile::write(path, "new\n");
    EXPECT_EQ(SafeFile::read(path), "new\n");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The level is the one entry expected; a temporary left beside it would make two.
    int entries = 0;
    for (auto it = std::filesystem::directory_iterator(dir); it != std::filesystem::directory_iterator(); ++it) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_THROW(SafeFile::write(dir + "/no/such/folder/level.txt", "x"), std::runtime_error);
}

TEST(RecoveryFileTest, WritesUnsavedWorkEveryThirtySecondsAndIsOfferedWhenNewer)
{
    std::string dir = makeTempDir();
    std::string level = dir + "/level.txt";
    SafeFile::write(level, EditSession::newLevelText());
    RecoveryFile recovery(level);
    EXPECT_EQ(recovery.getPath(), level + ".recover");
    EXPECT_FALSE(recovery.isDue(1000.0)) << "nothing changed";
    recovery.changed(100.0);
    // The second change must not restart the wait: the copy is due at 100 + 30 = 130, not at 150.
    recovery.changed(120.0);
    EXPECT_FALSE(recovery.isDue(129.9));
    EXPECT_TRUE(recovery.isDue(130.0)) << "thirty seconds after the first unsaved change";
    EXPECT_FALSE(recovery.isNewerThanLevel());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a later time stamp than the level's
    recovery.write("DRAFT\n");
    EXPECT_EQ(SafeFile::read(recovery.getPath()), "DRAFT\n");
    EXPECT_FALSE(recovery.isDue(200.0)) << "written: the wait starts again at the next change";
    EXPECT_TRUE(recovery.isNewerThanLevel());
    recovery.discard();
    EXPECT_FALSE(SafeFile::exists(recovery.getPath()));
    EXPECT_FALSE(recovery.isNewerThanLevel());
}

TEST(VerdictTest, MarksWhatTheCheckerFindsAndClearsItWhenTheCauseGoes)
{
    // A dot walled in by four boxes; the last line holds a dot inside the island.
    EditSession session("level.txt",
                        "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\n"
                        "DOT 15 5\nBOX 15 7 4 0.5\nBOX 15 3 4 0.5\nBOX 13 5 0.5 4\nBOX 17 5 0.5 4\n"
                        "ISLAND 8 5 1 1\nDOT 8 5\n");
    Verdict verdict = Verdict::judge(session.text(), "level.txt", session.getRevision());
    ASSERT_EQ(verdict.unreachable.size(), 2u);
    EXPECT_EQ(verdict.unreachable[0].line, 4);
    EXPECT_DOUBLE_EQ(verdict.unreachable[0].x, 5.0) << "x as the game stores it";
    EXPECT_EQ(verdict.unreachable[1].line, 10);
    EXPECT_TRUE(verdict.flags(4));
    EXPECT_TRUE(verdict.flags(10));
    EXPECT_FALSE(verdict.flags(9));

    ASSERT_EQ(session.remove(8), "");
    ASSERT_EQ(session.remove(8), "");
    verdict = Verdict::judge(session.text(), "level.txt", session.getRevision());
    EXPECT_TRUE(verdict.unreachable.empty());
    // The message is built just when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(verdict.problems.empty()) << verdict.problems.front().format();
}

TEST(AutopilotRunTest, PlaysACopyOnItsOwnThreadAndTellsHowItEnded)
{
    AutopilotRun run;
    run.start("LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 10 5 N\nDOT 10 7\n", "level.txt", 7);
    std::string outcome;
    // Polls for about 30 seconds at most; a run that has not ended by then fails the check below.
    for (int i = 0; i < 3000 && !run.takeOutcome(outcome); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Searching backwards from position 0 can match at the start alone, so this tests the prefix.
    EXPECT_EQ(outcome.rfind("autopilot: won at tick ", 0), 0u) << outcome;
    EXPECT_EQ(run.getRevision(), 7u);

    run.start("LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nDOT 10 7\n", "level.txt", 8);
    // Emptied so that the first run's message cannot pass for the second's.
    outcome.clear();
    for (int i = 0; i < 3000 && !run.takeOutcome(outcome); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_NE(outcome.find("refuses the level"), std::string::npos) << outcome;
}
