/*
 * Checks the player's progress twice over: as text held in Progress, and as a file kept by
 * ProgressFile. The first tests parse and write strings, and pin down which faults refuse the
 * whole text and which cost only one line. The file tests each work in a new temporary folder and
 * follow load, save and forget through missing, damaged and unwritable files, reading the messages
 * both from a stream and from takeNotice. The last one kills processes in the middle of saving to
 * show that the file is replaced whole.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "campaign/Progress.h"
#include "campaign/ProgressFile.h"
#include "io/ReadError.h"
#include "support/Process.h"

namespace fs = std::filesystem;

namespace {

// Sixteen lower-case hexadecimal digits, the form the parser demands: capitals or fifteen digits
// make a bad line.
const std::string HASH_A = "0123456789abcdef";
const std::string HASH_B = "fedcba9876543210";

// Reads the bytes without translation. A file that cannot be opened gives an empty string, just as
// an empty file does, so whether a file exists has to be asked separately.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Being won follows the file's name; the best time follows its contents.
TEST(Progress, WinsFollowTheFileNameAndBestTimesItsContents)
{
    Progress p;
    EXPECT_FALSE(p.won("l1.txt"));
    // The result says whether this time is a new best for these contents: 5000 is, 6000 is not,
    // 4000 is again.
    EXPECT_TRUE(p.recordWin("l1.txt", HASH_A, 5000));
    EXPECT_FALSE(p.recordWin("l1.txt", HASH_A, 6000)) << "slower is no new best";
    EXPECT_EQ(5000, p.best("l1.txt", HASH_A));
    EXPECT_TRUE(p.recordWin("l1.txt", HASH_A, 4000));
    EXPECT_EQ(4000, p.best("l1.txt", HASH_A));
    // An edited level stays won; its best time starts afresh.
    EXPECT_TRUE(p.won("l1.txt"));
    // No time is told by -1 and not by 0, since 0 ms is a time that can be recorded.
    EXPECT_EQ(-1, p.best("l1.txt", HASH_B));
    EXPECT_TRUE(p.recordWin("l1.txt", HASH_B, 9000)) << "the first win of this version is its best";
    EXPECT_EQ(9000, p.best("l1.txt", HASH_B));
    EXPECT_EQ(-1, p.best("l1.txt", HASH_A)) << "one best a level: the newest version's";
    EXPECT_TRUE(p.won("l1.txt"));
    EXPECT_FALSE(p.won("l2.txt"));
    // Two versions of one level share a single record, and asking about l2.txt has not added one.
    EXPECT_EQ(1u, p.records().size());
}

TEST(Progress, RoundTripsThroughItsText)
{
    Progress p;
    p.recordWin("l1.txt", HASH_A, 83250);
    // The name comes last on its line, so a space in it survives; the time of 0 must not be read
    // back as no time.
    p.recordWin("my level.txt", HASH_B, 0);
    std::istringstream in(p.text());
    std::vector<ReadError> skipped;
    Progress back = Progress::parse(in, "progress.txt", skipped);
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(83250, back.best("l1.txt", HASH_A));
    EXPECT_EQ(0, back.best("my level.txt", HASH_B));
    EXPECT_EQ(p.text(), back.text());
}

TEST(Progress, HashesFollowTheBytes)
{
    EXPECT_EQ("cbf29ce484222325", Progress::hashOf(""));
    EXPECT_NE(Progress::hashOf("DOT 1 1\n"), Progress::hashOf("DOT 1 2\n"));
    // A file that cannot be read gives an empty string, which differs from the hash of empty
    // contents, so the two can be told apart.
    EXPECT_EQ("", Progress::hashOfFile("/no/such/file"));
}

// Text that is not progress at all is refused whole.
TEST(Progress, RefusesTextWithoutItsHeader)
{
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"", 0},
        {"# only a note\n", 0},
        {"won 0123456789abcdef 100 l1.txt\n", 1},
        {"tarnwick-progress 2\n", 1},
        {"\n# a note\ntarnwick-progress\n", 3},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        std::vector<ReadError> skipped;
        try {
            Progress::parse(in, "p.txt", skipped);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const ReadError& e) {
            EXPECT_EQ(c.line, e.getLine()) << c.text << ": " << e.what();
            EXPECT_EQ("p.txt", e.getPath());
        }
    }
}

// A bad line is skipped with its line and reason; the lines around it stay.
TEST(Progress, SkipsBadLinesAndKeepsTheGoodOnes)
{
    // Times are plain digits within a limit: a sign, an exponent or fourteen nines are refused.
    // When a level is named twice the first line stands, so l1.txt keeps 100 and not 7.
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"won 0123456789abcdef 100", "is not \"won HASH BEST_MS NAME\""},
        {"won 0123456789ABCDEF 100 x.txt", "the hash is not 16 hexadecimal digits"},
        {"won 0123456789abcde 100 x.txt", "the hash is not 16 hexadecimal digits"},
        {"won 0123456789abcdef -1 x.txt", "the best time is not whole milliseconds"},
        {"won 0123456789abcdef 1e3 x.txt", "the best time is not whole milliseconds"},
        {"won 0123456789abcdef 99999999999999 x.txt", "the best time is not whole milliseconds"},
        {"lost 0123456789abcdef 100 x.txt", "is not \"won HASH BEST_MS NAME\""},
        {"won 0123456789abcdef 7 l1.txt", "names a level already on line 2"},
        // Cut short in the middle of a line.
        {"won 0123", "is not \"won HASH BEST_MS NAME\""},
    };
    for (const auto& c : cases) {
        // The bad line is always the third, between two good ones, so the checks below see that
        // reading goes on after it.
        std::istringstream in("tarnwick-progress 1\nwon 0123456789abcdef 100 l1.txt\n" + std::string(c.line) +
                              "\nwon fedcba9876543210 200 l2.txt\n");
        std::vector<ReadError> skipped;
        Progress p = Progress::parse(in, "p.txt", skipped);
        ASSERT_EQ(1u, skipped.size()) << c.line;
        EXPECT_EQ("p.txt:3: " + std::string(c.reason), skipped[0].what()) << c.line;
        EXPECT_EQ(100, p.best("l1.txt", HASH_A)) << c.line;
        EXPECT_EQ(200, p.best("l2.txt", HASH_B)) << c.line;
        EXPECT_EQ(2u, p.records().size()) << c.line;
    }
}

// GoogleTest builds a new fixture for each test, so no file or message carries over. The folder
// must be declared before the path, because members are initialised in that order. The tarnwick
// folder inside it is not created here.
class ProgressFileTest : public ::testing::Test {
protected:
    std::string dir = makeTempDir();
    std::string path = dir + "/tarnwick/progress.txt";
    std::ostringstream err;
};

// A missing file is a normal start: it loads as no progress and without a message. Saving creates
// the folder.
TEST_F(ProgressFileTest, SavesIntoANewFolderAndLoadsItBack)
{
    ProgressFile file(path, err);
    EXPECT_TRUE(file.load().records().empty());
    Progress p;
    p.recordWin("l1.txt", HASH_A, 1234);
    ASSERT_TRUE(file.save(p));
    EXPECT_EQ(p.text(), readAll(path));
    EXPECT_EQ(1234, file.load().best("l1.txt", HASH_A));
    // Nothing left beside it.
    EXPECT_EQ(1, std::distance(fs::directory_iterator(dir + "/tarnwick"), fs::directory_iterator()));
    EXPECT_TRUE(file.forget());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ("", err.str());
}

TEST_F(ProgressFileTest, SetsADamagedFileAsideOnceAndStartsAfresh)
{
    fs::create_directories(dir + "/tarnwick");
    // The header is sound but the only win is cut short, so no good line remains; the file is
    // moved aside and none is written in its place.
    std::ofstream(path) << "tarnwick-progress 1\nwon 01234";
    ProgressFile file(path, err);
    EXPECT_TRUE(file.load().records().empty());
    EXPECT_EQ("tarnwick-progress 1\nwon 01234", readAll(path + ".bad"));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ("tarnwick: " + path + ":2: is not \"won HASH BEST_MS NAME\"; it is kept as " + path +
                  ".bad and progress starts afresh.\n",
              err.str());
    const std::string said = err.str();
    EXPECT_TRUE(file.load().records().empty());
    EXPECT_EQ(said, err.str()) << "no file now, nothing more to say";
}

// The good lines of a damaged file are kept, on disk at once; the file as
// it was is set aside.
TEST_F(ProgressFileTest, KeepsTheGoodLinesOfADamagedFile)
{
    fs::create_directories(dir + "/tarnwick");
    const std::string damaged =
        "tarnwick-progress 1\nwon " + HASH_A + " 1500 l1.txt\nwon ???\nwon " + HASH_B + " 2500 l2.txt\nwon 01\n";
    std::ofstream(path) << damaged;
    ProgressFile file(path, err);
    Progress p = file.load();
    EXPECT_EQ(1500, p.best("l1.txt", HASH_A));
    EXPECT_EQ(2500, p.best("l2.txt", HASH_B));
    EXPECT_EQ(damaged, readAll(path + ".bad"));
    EXPECT_EQ(p.text(), readAll(path)) << "what was read is saved again";
    const std::string said = "tarnwick: " + path + ":3: is not \"won HASH BEST_MS NAME\" (and 1 more line); it is " +
                             "kept as " + path + ".bad and the rest of the progress is kept.\n";
    EXPECT_EQ(said, err.str());
    // Cuts the ten characters of "tarnwick: " from the front and the newline from the end: 10 + 1
    // is the 11 taken off the length.
    EXPECT_EQ(said.substr(10, said.size() - 11), file.takeNotice()) << "the same words for the screen";
    EXPECT_EQ("", file.takeNotice()) << "a notice is taken once";
}

// Each damaged file gets a name of its own: none set aside before is lost.
TEST_F(ProgressFileTest, ASecondDamagedFileDoesNotOverwriteTheFirst)
{
    fs::create_directories(dir + "/tarnwick");
    const std::vector<std::string> asides = {path + ".bad", path + ".2.bad", path + ".3.bad"};
    for (std::size_t i = 0; i < asides.size(); ++i) {
        std::ofstream(path) << "damage number " << i << "\n";
        // A new ProgressFile each time remembers nothing, so the next free name has to be found
        // from the files already in the folder.
        ProgressFile(path, err).load();
        EXPECT_FALSE(fs::exists(path));
    }
    for (std::size_t i = 0; i < asides.size(); ++i) {
        EXPECT_EQ("damage number " + std::to_string(i) + "\n", readAll(asides[i])) << asides[i];
    }
}

// The temporary files of saves killed midway go at the next load; those a
// running save may still own stay.
TEST_F(ProgressFileTest, RemovesWhatKilledSavesLeftBehind)
{
    const fs::path folder = dir + "/tarnwick";
    fs::create_directories(folder);
    // Gets the number of a process that has certainly ended. The child leaves by _exit, which
    // skips the exit handlers and buffered output copied from the parent, and the waitpid below is
    // needed because an unreaped child still holds its number.
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) {
        _exit(0);
    }
    waitpid(gone, nullptr, 0);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // A name with a process number is judged by that process: it goes if the process has ended,
    // even when new, and stays while it runs, even when an hour old. A name without a number is
    // judged by age. Names of another shape, such as the one ending in .bak, stay whatever their
    // age.
    const struct {
        std::string name;
        bool old;
        bool stays;
    } files[] = {
        {".progress.txt." + std::to_string(gone) + ".a1B2c3", false, false},
        {".progress.txt.x9Y8z7", true, false},
        {".progress.txt.x9Y8z8", false, true},  // an older version's, maybe saving now
        {".progress.txt." + std::to_string(getpid()) + ".q1w2e3", true, true},
        {".progress.txt.bak", true, true},
        {".other.txt.x9Y8z7", true, true},
        {"progress.txt.bad", true, true},
    };
    for (const auto& f : files) {
        std::ofstream(folder / f.name) << "x";
        if (f.old) {
            // Set after the stream has closed, since writing to the file would make its time new
            // again.
            fs::last_write_time(folder / f.name, old);
        }
    }
    ProgressFile file(path, err);
    file.load();
    for (const auto& f : files) {
        EXPECT_EQ(f.stays, fs::exists(folder / f.name)) << f.name;
    }
    EXPECT_EQ("", err.str());
}

// With nowhere to keep progress, the player is told once, and play goes on.
TEST_F(ProgressFileTest, NowhereToKeepProgressIsSaid)
{
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Copied before the environment changes, because setenv and unsetenv may invalidate what
    // getenv returned. The pointers are afterwards only compared with null, which tells an unset
    // variable from an empty one when both are put back.
    const std::string savedData = data == nullptr ? "" : data;
    const std::string savedHome = home == nullptr ? "" : home;
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    const std::string none = ProgressFile::defaultPath();
    // HOME is still unset here, so an empty path shows that the relative folder itself is not
    // used; once HOME is set, the path falls back to it.
    setenv("XDG_DATA_HOME", "relative/data", 1);
    const std::string relative = ProgressFile::defaultPath();
    setenv("HOME", "/h", 1);
    const std::string fromHome = ProgressFile::defaultPath();
    data == nullptr ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    home == nullptr ? unsetenv("HOME") : setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ("", none);
    EXPECT_EQ("", relative) << "a relative XDG_DATA_HOME is ignored";
    EXPECT_EQ("/h/.local/share/tarnwick/progress.txt", fromHome);

    ProgressFile file(none, err);
    EXPECT_TRUE(file.load().records().empty());
    Progress p;
    p.recordWin("l1.txt", HASH_A, 1);
    EXPECT_FALSE(file.save(p));
    // The load and the failed save together give just this one message; the notice for the screen
    // drops the program's name and starts with a capital.
    EXPECT_EQ("tarnwick: progress cannot be kept: neither HOME nor XDG_DATA_HOME is set; play goes on.\n", err.str());
    EXPECT_EQ("Progress cannot be kept: neither HOME nor XDG_DATA_HOME is set; play goes on.", file.takeNotice());
    EXPECT_FALSE(file.forget()) << "nothing kept is nothing forgotten";
}

// A file that cannot be removed is said so; a file that is not there is
// forgotten already.
TEST_F(ProgressFileTest, ForgettingSaysWhenTheFileStays)
{
    ProgressFile none(path, err);
    EXPECT_TRUE(none.forget());
    EXPECT_EQ("", err.str());
    // A folder with something in it where the file should be cannot be
    // removed, even by root.
    fs::create_directories(path + "/inside");
    ProgressFile file(path, err);
    EXPECT_FALSE(file.forget());
    EXPECT_TRUE(fs::exists(path));
    // Finding the text at position 0 means the message starts with it. The reason in brackets is
    // left open, as its wording comes from elsewhere.
    EXPECT_EQ(0u, err.str().find("tarnwick: the progress file " + path + " could not be removed (")) << err.str();
    EXPECT_EQ(0u, file.takeNotice().find("The progress file " + path + " could not be removed ("));
}

// A file where the folder should be stands for a home that cannot be
// written, and fails even for root.
TEST_F(ProgressFileTest, AFolderThatCannotBeWrittenIsSaidOnce)
{
    std::ofstream(dir + "/tarnwick") << "not a folder\n";
    ProgressFile file(path, err);
    Progress p;
    p.recordWin("l1.txt", HASH_A, 1);
    EXPECT_FALSE(file.save(p));
    EXPECT_FALSE(file.save(p));
    const std::string said = err.str();
    EXPECT_EQ(0u, said.find("tarnwick: progress cannot be saved in " + dir + "/tarnwick (")) << said;
    EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << "said once: " << said;
    EXPECT_NE(std::string::npos, said.find("); play goes on.\n")) << said;
    // The two wordings differ only in the prefix and the first letter, so the notice's first
    // letter is replaced by "tarnwick: p" before comparing; the message loses its newline.
    EXPECT_EQ(said.substr(0, said.size() - 1), "tarnwick: p" + file.takeNotice().substr(1)) << "and on screen";
}

// A save killed at any moment leaves the old file or the new one, whole,
// and nothing else once the game starts again.
TEST_F(ProgressFileTest, AKilledSaveLeavesTheOldFileOrTheNew)
{
    Progress small;
    small.recordWin("l1.txt", HASH_A, 1);
    // The big text holds 200 levels more than the small one, so a partly written file would equal
    // neither.
    Progress big = small;
    for (int i = 0; i < 200; ++i) {
        big.recordWin("level" + std::to_string(i) + ".txt", HASH_B, i);
    }
    ProgressFile file(path, err);
    // Saved before the first kill, so a whole file is there even if a child dies before finishing
    // any save.
    ASSERT_TRUE(file.save(small));
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        // This must end the test when fork fails: it returns -1 then, and kill with -1 would
        // signal every process the user may signal.
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::ostringstream quiet;
            ProgressFile writer(path, quiet);
            // Never returns, so the child cannot run on into the rest of the test; only the kill
            // ends it.
            for (int i = 0;; ++i) {
                writer.save(i % 2 == 0 ? big : small);
            }
        }
        // The wait grows from 200 to 6050 microseconds over the 40 rounds, so the kills fall at
        // different points of a save.
        usleep(static_cast<useconds_t>(200 + round * 150));
        kill(child, SIGKILL);
        // SIGKILL cannot be caught, so the child tidies nothing up. Waiting for it makes sure it
        // has stopped writing before the file is read, and frees its process number, by which the
        // later load knows its leftovers.
        waitpid(child, nullptr, 0);
        const std::string text = readAll(path);
        ASSERT_TRUE(text == small.text() || text == big.text()) << "round " << round << ": torn file";
    }
    // The next start removes what the kills left beside it.
    ProgressFile(path, err).load();
    // Just progress.txt may remain: neither a temporary file nor a damaged one set aside.
    EXPECT_EQ(1, std::distance(fs::directory_iterator(dir + "/tarnwick"), fs::directory_iterator()));
    EXPECT_EQ("", err.str());
}

}  // namespace
