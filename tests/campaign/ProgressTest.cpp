#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "campaign/Progress.h"
#include "campaign/ProgressFile.h"
#include "io/ReadError.h"
#include "support/Process.h"

namespace fs = std::filesystem;

namespace {

const std::string HASH_A = "0123456789abcdef";
const std::string HASH_B = "fedcba9876543210";

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Progress, RecordsWinsAndBestTimesPerFileAndContents)
{
    Progress p;
    EXPECT_FALSE(p.won("l1.txt", HASH_A));
    EXPECT_TRUE(p.recordWin("l1.txt", HASH_A, 5000));
    EXPECT_FALSE(p.recordWin("l1.txt", HASH_A, 6000)) << "slower is no new best";
    EXPECT_EQ(5000, p.best("l1.txt", HASH_A));
    EXPECT_TRUE(p.recordWin("l1.txt", HASH_A, 4000));
    EXPECT_EQ(4000, p.best("l1.txt", HASH_A));
    // An edited level is a level not yet won.
    EXPECT_FALSE(p.won("l1.txt", HASH_B));
    EXPECT_EQ(-1, p.best("l1.txt", HASH_B));
    EXPECT_TRUE(p.recordWin("l1.txt", HASH_B, 9000));
    EXPECT_FALSE(p.won("l1.txt", HASH_A));
    EXPECT_EQ(1u, p.records().size());
}

TEST(Progress, RoundTripsThroughItsText)
{
    Progress p;
    p.recordWin("l1.txt", HASH_A, 83250);
    p.recordWin("my level.txt", HASH_B, 0);
    std::istringstream in(p.text());
    Progress back = Progress::parse(in, "progress.txt");
    EXPECT_EQ(83250, back.best("l1.txt", HASH_A));
    EXPECT_EQ(0, back.best("my level.txt", HASH_B));
    EXPECT_EQ(p.text(), back.text());
}

TEST(Progress, HashesFollowTheBytes)
{
    EXPECT_EQ("cbf29ce484222325", Progress::hashOf(""));
    EXPECT_NE(Progress::hashOf("DOT 1 1\n"), Progress::hashOf("DOT 1 2\n"));
    EXPECT_EQ("", Progress::hashOfFile("/no/such/file"));
}

TEST(Progress, RefusesDamagedText)
{
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"", 0},
        {"# only a note\n", 0},
        {"won 0123456789abcdef 100 l1.txt\n", 1},
        {"tarnwick-progress 2\n", 1},
        {"tarnwick-progress 1\nwon 0123456789abcdef 100\n", 2},
        {"tarnwick-progress 1\nwon 0123456789ABCDEF 100 l1.txt\n", 2},
        {"tarnwick-progress 1\nwon 0123456789abcde 100 l1.txt\n", 2},
        {"tarnwick-progress 1\nwon 0123456789abcdef -1 l1.txt\n", 2},
        {"tarnwick-progress 1\nwon 0123456789abcdef 1e3 l1.txt\n", 2},
        {"tarnwick-progress 1\nwon 0123456789abcdef 99999999999999 l1.txt\n", 2},
        {"tarnwick-progress 1\nlost 0123456789abcdef 100 l1.txt\n", 2},
        // Cut short in the middle of a line.
        {"tarnwick-progress 1\nwon 0123456789abcdef 100 l1.txt\nwon 0123", 3},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        try {
            Progress::parse(in, "p.txt");
            ADD_FAILURE() << "read: " << c.text;
        } catch (const ReadError& e) {
            EXPECT_EQ(c.line, e.getLine()) << c.text << ": " << e.what();
        }
    }
}

class ProgressFileTest : public ::testing::Test {
protected:
    std::string dir = makeTempDir();
    std::string path = dir + "/tarnwick/progress.txt";
    std::ostringstream err;
};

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
}

// A save killed at any moment leaves the old file or the new one, whole.
TEST_F(ProgressFileTest, AKilledSaveLeavesTheOldFileOrTheNew)
{
    Progress small;
    small.recordWin("l1.txt", HASH_A, 1);
    Progress big = small;
    for (int i = 0; i < 200; ++i) {
        big.recordWin("level" + std::to_string(i) + ".txt", HASH_B, i);
    }
    ProgressFile file(path, err);
    ASSERT_TRUE(file.save(small));
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::ostringstream quiet;
            ProgressFile writer(path, quiet);
            for (int i = 0;; ++i) {
                writer.save(i % 2 == 0 ? big : small);
            }
        }
        usleep(static_cast<useconds_t>(200 + round * 150));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string text = readAll(path);
        ASSERT_TRUE(text == small.text() || text == big.text()) << "round " << round << ": torn file";
    }
    EXPECT_EQ("", err.str());
}

}  // namespace
