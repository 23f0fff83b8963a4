#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/GameTest.h"

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The example level of the README: its first indented block that starts
// with LEVEL_WIDTH, unindented.
std::string readmeExample()
{
    std::istringstream readme(readFile(std::string(TARNWICK_SOURCE_DIR) + "/README.md"));
    std::string line;
    std::string level;
    while (std::getline(readme, line)) {
        if (level.empty() && line.rfind("    LEVEL_WIDTH", 0) != 0) {
            continue;
        }
        if (line.rfind("    ", 0) != 0) {
            break;
        }
        level += line.substr(4) + "\n";
    }
    return level;
}

class ShippedLevel : public GameTest, public ::testing::WithParamInterface<std::string> {};

// Loads with every data file present, draws, and quits on Escape, all without
// a word on standard error. A bot may win the race against Escape on a slow
// machine; that is a fair end too.
TEST_P(ShippedLevel, StartsCleanlyAndQuitsOnEscape)
{
    std::string level =
        GetParam() == "README" ? readmeExample() : readFile(std::string(TARNWICK_DATA_DIR) + "/" + GetParam());
    ASSERT_FALSE(level.empty());
    writeFile("level.txt", level);
    launch();
    waitUntilPlaying();
    type("Escape");
    ProcessResult result = finish();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_TRUE(result.out == "Thanks for playing.\n" || result.out == "YOU LOSE!\n") << result.out;
    EXPECT_EQ("", result.err);
}

INSTANTIATE_TEST_SUITE_P(Game, ShippedLevel, ::testing::Values("l1.txt", "l2.txt", "l3.txt", "README"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
