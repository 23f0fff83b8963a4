#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "campaign/CampaignList.h"
#include "io/ReadError.h"
#include "support/Process.h"

namespace fs = std::filesystem;

namespace {

// Paths, names and the lines skipped, read from one small list.
TEST(CampaignList, ReadsPathsWithOptionalNamesAndSkipsNotes)
{
    const std::string dir = makeTempDir();
    std::ofstream(fs::path(dir) / "mine.txt") << "a level of the player's\n";
    std::istringstream in(
        "# the first three\n\n  mine.txt  \nl2.txt  Twin Reefs \n"
        "/abs/x.txt\tThe  Narrows\r\n");
    CampaignList list = CampaignList::parse(in, "list.txt", dir);
    ASSERT_EQ(3, list.size());
    EXPECT_EQ((fs::path(dir) / "mine.txt").string(), list.at(0).path);
    EXPECT_EQ("mine.txt", list.at(0).name);
    // Not beside the list: one of the game's own, by name.
    EXPECT_EQ("l2.txt", list.at(1).path);
    EXPECT_EQ("l2.txt", list.at(1).fileName);
    EXPECT_EQ("Twin Reefs", list.at(1).name);
    EXPECT_EQ("/abs/x.txt", list.at(2).path);
    EXPECT_EQ("x.txt", list.at(2).fileName);
    EXPECT_EQ("The  Narrows", list.at(2).name);
}

// What a line gives: a name and a line on what the level brings, each
// optional, and always some name, even for a path that names a folder.
TEST(CampaignList, ReadsNamesAndWhatEachLevelBrings)
{
    const struct {
        const char* line;
        const char* fileName;
        const char* name;
        const char* brings;
    } cases[] = {
        {"l2.txt  Twin Reefs  |  walls to slip behind ", "l2.txt", "Twin Reefs", "walls to slip behind"},
        {"l2.txt|fear", "l2.txt|fear", "l2.txt|fear", ""},  // the path is one word
        {"l2.txt | fear: the red powerup", "l2.txt", "l2.txt", "fear: the red powerup"},
        {"l2.txt  Twin Reefs |", "l2.txt", "Twin Reefs", ""},
        {"l2.txt  Crème Brûlée | a | b", "l2.txt", "Crème Brûlée", "a | b"},
        {"levels/", "levels", "levels", ""},
        {"a/b//  Deep", "b", "Deep", ""},
        {"/", "/", "/", ""},
        {"//", "//", "//", ""},
    };
    for (const auto& c : cases) {
        std::istringstream in(std::string(c.line) + "\n");
        CampaignList list = CampaignList::parse(in, "list.txt", "");
        ASSERT_EQ(1, list.size()) << c.line;
        EXPECT_EQ(c.fileName, list.at(0).fileName) << c.line;
        EXPECT_EQ(c.name, list.at(0).name) << c.line;
        EXPECT_EQ(c.brings, list.at(0).brings) << c.line;
    }
}

TEST(CampaignList, RefusesAListThatCannotBeReadOrNamesNoLevel)
{
    const std::string dir = makeTempDir();
    std::ofstream(fs::path(dir) / "empty.txt") << "\n# nothing yet\n  \n";
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {dir + "/missing.txt", dir + "/missing.txt: could not be read"},
        {dir, dir + ": could not be read"},
        {dir + "/empty.txt", dir + "/empty.txt: names no level"},
    };
    for (const auto& c : cases) {
        try {
            CampaignList::load(c.path);
            ADD_FAILURE() << c.path << " was read";
        } catch (const ReadError& e) {
            EXPECT_EQ(c.message, e.what());
        }
    }
}

// The bundled list names every level it plays and what each brings.
TEST(CampaignList, TheBundledListNamesItsLevels)
{
    CampaignList list = CampaignList::load(std::string(TARNWICK_DATA_DIR) + "/campaign.txt");
    for (const CampaignLevel& level : list.levels()) {
        EXPECT_NE(level.fileName, level.name);
        EXPECT_FALSE(level.brings.empty()) << level.fileName;
        EXPECT_TRUE(fs::is_regular_file(fs::path(TARNWICK_DATA_DIR) / level.path)) << level.path;
    }
}

}  // namespace
