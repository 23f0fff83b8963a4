/*
 * Runs the editor's file classes against real files in temporary directories: whole-file
 * replacement, the recovery copy of unsaved work, refusal of what is not text, and the mark of a
 * level in use. Two more tests pass level text to the checker and the autopilot and read back
 * their findings. The tests share no objects, so each can run alone. Where a result hangs on time
 * stamps, a thread or another process, the test really sleeps, polls or starts a child.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "editor/AutopilotRun.h"
#include "editor/EditSession.h"
#include "editor/LevelFile.h"
#include "editor/LevelLock.h"
#include "editor/RecoveryFile.h"
#include "io/ReadError.h"
#include "io/SafeFile.h"
#include "editor/Verdict.h"
#include "support/Process.h"

#include <chrono>
#include <thread>

TEST(SafeFileTest, ReplacesTheWholeFileKeepingItsModeAndLeavesNoTemporaryBehind)
{
    std::string dir = makeTempDir();
    std::string path = dir + "/level.txt";
    // Longer than the second text, so a write that laid new bytes over old without shortening the
    // file would leave a tail and fail the read below.
    SafeFile::write(path, "old text that is longer\n");
    chmod(path.c_str(), 0600);
    SafeFile::write(path, "new\n");
    EXPECT_EQ(SafeFile::read(path), "new\n");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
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
    // A second change must not restart the wait: counted from 100 it ends at 130, counted from 120
    // it would end at 150 and the check at 130.0 would fail.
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
    // The boxes give centre and size, so they close a ring from x 13 to 17 and y 3 to 7 around the
    // dot at 15, 5. Findings carry the line in the text, counted from 1, and a mirrored x: 20 - 15
    // = 5.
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
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(verdict.problems.empty()) << verdict.problems.front().format();
}

TEST(AutopilotRunTest, PlaysACopyOnItsOwnThreadAndTellsHowItEnded)
{
    AutopilotRun run;
    run.start("LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 10 5 N\nDOT 10 7\n", "level.txt", 7);
    std::string outcome;
    // Polls for up to 3000 x 10 ms, about 30 seconds. On a timeout outcome stays empty and the
    // check below fails instead of hanging.
    for (int i = 0; i < 3000 && !run.takeOutcome(outcome); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(outcome.rfind("autopilot: won at tick ", 0), 0u) << outcome;
    EXPECT_EQ(run.getRevision(), 7u);

    // No player line this time, so the run ends in a refusal; the same object is used again after
    // its first outcome was taken.
    run.start("LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nDOT 10 7\n", "level.txt", 8);
    outcome.clear();
    for (int i = 0; i < 3000 && !run.takeOutcome(outcome); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_NE(outcome.find("refuses the level"), std::string::npos) << outcome;
}

TEST(RecoveryFileTest, WorkPutOffIsNeverOverwrittenByTheNextSession)
{
    std::string dir = makeTempDir();
    std::string level = dir + "/level.txt";
    SafeFile::write(level, EditSession::newLevelText());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SafeFile::write(level + ".recover", "CRASHED WORK\n");
    // The recovery file is newer than the level, so it is offered, and this session writes to
    // another path; discard then removes only the session's own file.
    RecoveryFile next(level);
    EXPECT_EQ(next.getOfferedPath(), level + ".recover");
    EXPECT_NE(next.getPath(), next.getOfferedPath());
    next.write("NEW WORK\n");
    next.discard();
    EXPECT_EQ(SafeFile::read(level + ".recover"), "CRASHED WORK\n") << "put off, and still there";
    RecoveryFile third(level);
    EXPECT_EQ(third.getOfferedPath(), level + ".recover") << "offered again";
    third.takeOver();
    EXPECT_EQ(third.getPath(), level + ".recover") << "restored: this session's work replaces it";
    RecoveryFile fourth(level);
    fourth.discardOffered();
    EXPECT_FALSE(SafeFile::exists(level + ".recover"));
}

TEST(LevelFileTest, RefusesWhatIsNoLevelFileAndNamesWhy)
{
    std::string dir = makeTempDir();
    struct Case {
        const char* name;
        std::string bytes;
        int line;
    };
    // The explicit length keeps the NUL, at which a plain literal would end: 15 + 15 characters,
    // the NUL and a newline make 32. The expected line is where the first bad byte stands,
    // counting blank lines, so the bell is on 3.
    const Case cases[] = {{"nul.txt", std::string("LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\0\n", 32), 2},
                          {"image.sgi", std::string("\x01\xda\x01\x01\x00\x02", 6), 1},
                          {"bell.txt", "LEVEL_WIDTH 20\n\nDOT 1 1\x07\n", 3}};
    for (const Case& c : cases) {
        SafeFile::write(dir + "/" + c.name, c.bytes);
        try {
            LevelFile file(dir + "/" + c.name);
            ADD_FAILURE() << c.name << " opened as a level";
        } catch (const ReadError& e) {
            EXPECT_EQ(e.getKind(), ReadError::Kind::NOT_TEXT) << c.name;
            EXPECT_EQ(e.getLine(), c.line) << c.name;
            EXPECT_NE(e.getReason().find("not text"), std::string::npos) << e.what();
        }
    }
    try {
        LevelFile folder(dir);
        ADD_FAILURE() << "a folder opened as a level";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.getKind(), ReadError::Kind::NOT_TEXT);
        EXPECT_NE(e.getReason().find("folder, so no level file"), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(LevelFile::checkText("LEVEL_WIDTH 20\r\n\tDOT 1 1 caf\xc3\xa9\r\n", "crlf.txt"));
    LevelFile missing(dir + "/new.txt");
    EXPECT_TRUE(missing.isNew());
}

TEST(LevelFileTest, NoticesAChangeOnDiskAndSavesThroughALinkKeepingModeAndReadOnlyMark)
{
    std::string dir = makeTempDir();
    std::string real = dir + "/real.txt";
    std::string link = dir + "/link.txt";
    SafeFile::write(real, "LEVEL_WIDTH 20\n");
    chmod(real.c_str(), 0640);
    ASSERT_EQ(symlink("real.txt", link.c_str()), 0);
    LevelFile file(link);
    EXPECT_FALSE(file.changedOnDisk());
    file.save("LEVEL_WIDTH 30\n");
    EXPECT_EQ(SafeFile::read(real), "LEVEL_WIDTH 30\n") << "the link's target is the level";
    struct stat st;
    // lstat looks at the link itself; stat would follow it and could not tell whether a save had
    // replaced it.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(st.st_uid, getuid());
    EXPECT_FALSE(file.changedOnDisk()) << "its own save is no change";

    // Another editor, or a checkout, writes the file.
    SafeFile::write(real, "LEVEL_WIDTH 40\n");
    // Old and new text are both 15 bytes long, so size alone cannot reveal the change.
    EXPECT_TRUE(file.changedOnDisk());
    EXPECT_EQ(file.reload(), "LEVEL_WIDTH 40\n");
    EXPECT_FALSE(file.changedOnDisk());
    // The same bytes written again are no change.
    SafeFile::write(real, "LEVEL_WIDTH 40\n");
    EXPECT_FALSE(file.changedOnDisk());

    EXPECT_FALSE(file.isReadOnly());
    chmod(real.c_str(), 0444);
    EXPECT_TRUE(file.isReadOnly());
}

TEST(LevelLockTest, ASecondEditorIsToldAndADeadOnesMarkIsIgnored)
{
    std::string dir = makeTempDir();
    std::string level = dir + "/level.txt";
    {
        LevelLock first(level);
        EXPECT_TRUE(first.isHeld());
        EXPECT_EQ(first.getOtherProcess(), 0);
        // A second editor: another running process holds the mark.
        ChildProcess other({"/bin/sleep", "30"}, dir);
        // The mark is a process id and a newline. Writing over first's mark makes it name the
        // child, which second then finds running.
        SafeFile::write(level + ".lock", std::to_string(other.pid()) + "\n");
        LevelLock second(level);
        EXPECT_FALSE(second.isHeld());
        EXPECT_EQ(second.getOtherProcess(), other.pid());
    }
    // A mark left by a process that has ended.
    long pid = 0;
    {
        ChildProcess gone({"/bin/sleep", "30"}, dir);
        // Read while the child still runs; once terminate returns, the id belongs to an ended
        // process and the mark written below is stale.
        pid = gone.pid();
        gone.terminate(std::chrono::seconds(10));
    }
    SafeFile::write(level + ".lock", std::to_string(pid) + "\n");
    {
        LevelLock after(level);
        EXPECT_TRUE(after.isHeld());
        EXPECT_EQ(after.getOtherProcess(), 0);
    }
    EXPECT_FALSE(SafeFile::exists(level + ".lock")) << "removed with its editor";
}

TEST(SafeFileTest, KeepsTheFilesOwnerAndGroup)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another owner";
    }
    std::string path = makeTempDir() + "/level.txt";
    SafeFile::write(path, "old\n");
    // Ids need no account behind them. A new file made by root would normally belong to root, so
    // these survive only if write carries them over.
    ASSERT_EQ(chown(path.c_str(), 4321, 8765), 0);
    SafeFile::write(path, "new\n");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
}
