/*
 * Checks the requests the program can answer from its command line alone: help, version, campaign
 * choice and forgetting progress. Most of it calls CommandLine inside the test process, comparing
 * the returned flag with the text or list that comes back. Two tests start the built executable
 * through runProcess and look at its exit status and output instead, with the in-process usage and
 * version texts serving as the expected output there. The tests share helpers but no state, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/Process.h"

namespace {
using namespace std::chrono_literals;

// Puts the program name first, as a real argument array has it, so one argument makes a count of
// 2. The pointers in argv borrow the strings in args, which outlive the call. The flag goes out
// through answered and the printed text is the result.
std::string answerTo(const std::vector<std::string>& args, bool* answered)
{
    std::vector<const char*> argv = {"tarnwick"};
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    std::ostringstream out;
    *answered = CommandLine::answer(static_cast<int>(argv.size()), argv.data(), out);
    return out.str();
}

struct NotAskedCase {
    const char* name;
    std::vector<std::string> args;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const NotAskedCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommandLineLeavesToTheGame : public ::testing::TestWithParam<NotAskedCase> {};

// Anything but "--help" or "--version" alone is a level (or a wrong command
// line) and keeps the game's own answer.
TEST_P(CommandLineLeavesToTheGame, AnythingButTheTwoRequests)
{
    // Starts as the opposite of the expected value, so the test can pass only if the result is
    // really written.
    bool answered = true;
    EXPECT_EQ("", answerTo(GetParam().args, &answered));
    EXPECT_FALSE(answered);
}

// Empty passes one argument of length zero, a count of 2, while NoArgument has a count of 1.
INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineLeavesToTheGame,
                         ::testing::Values(NotAskedCase{"NoArgument", {}}, NotAskedCase{"Level", {"l1.txt"}},
                                           NotAskedCase{"HelpAndLevel", {"--help", "l1.txt"}},
                                           NotAskedCase{"LevelAndVersion", {"l1.txt", "--version"}},
                                           NotAskedCase{"ShortHelp", {"-h"}},
                                           NotAskedCase{"HelpWithSuffix", {"--helpme"}},
                                           NotAskedCase{"SingleDash", {"-help"}}, NotAskedCase{"Empty", {""}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, HelpNamesTheArgumentTheKeysAndTheDataFolder)
{
    bool answered = false;
    std::string help = answerTo({"--help"}, &answered);
    EXPECT_TRUE(answered);
    // A position of 0 means the text begins with the usage line and does not merely contain it
    // somewhere.
    EXPECT_EQ(0u, help.find("Usage: tarnwick LEVEL\n"));
    // The blank after "I ", "M " and "H " keeps the single letter from matching at the start of a
    // longer word.
    for (const char* key : {"arrows", "Space", "X, Z", "S, A", "I ", "M ", "+ or =", "- or _", "H ", "F11", "Escape",
                            "TARNWICK_HUD=1", "TARNWICK_SOUND=0"}) {
        EXPECT_NE(std::string::npos, help.find(key)) << key;
    }
    // The call runs inside the test process, so the folder named must be the test's own working
    // directory.
    std::string here = std::filesystem::current_path().string();
    EXPECT_NE(std::string::npos, help.find("from the folder it runs in: " + here + "\n")) << help;
}

// One argument asks for the campaign; anything else is the game's own.
TEST(CommandLine, CampaignIsOneArgumentWithAnOptionalList)
{
    // Each row gives the arguments, the expected result and the expected list. The "campaign.txt"
    // handed to the call below is the default that a bare --campaign takes.
    const struct {
        std::vector<const char*> argv;
        bool campaign;
        std::string list;
    } cases[] = {
        {{"tarnwick", "--campaign"}, true, "campaign.txt"},
        {{"tarnwick", "--campaign=mine/list.txt"}, true, "mine/list.txt"},
        {{"tarnwick", "--campaign="}, false, ""},
        {{"tarnwick", "--campaigns"}, false, ""},
        {{"tarnwick", "--campaign", "l1.txt"}, false, ""},
        {{"tarnwick", "l1.txt"}, false, ""},
        {{"tarnwick"}, false, ""},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so a refused row shows that the call left list empty and cannot
        // see an earlier row's value.
        std::string list;
        EXPECT_EQ(c.campaign,
                  CommandLine::campaign(static_cast<int>(c.argv.size()), c.argv.data(), "campaign.txt", list))
            << c.argv.back();
        EXPECT_EQ(c.list, list) << c.argv.back();
    }
}

// Without a display or a progress file: forgetting nothing is no error.
TEST(CommandLine, ForgetProgressRemovesTheFile)
{
    const std::string home = makeTempDir();
    std::filesystem::create_directories(home + "/tarnwick");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the program starts.
    std::ofstream(home + "/tarnwick/progress.txt") << "tarnwick-progress 1\n";
    // The first pass removes a file that exists and the second finds none; both must look the same
    // from outside.
    for (int time = 0; time < 2; ++time) {
        // XDG_DATA_HOME points the program at the temporary folder, which keeps the progress of
        // whoever runs the tests untouched.
        ProcessResult result = runProcess(
            {"/usr/bin/env", "-u", "DISPLAY", "XDG_DATA_HOME=" + home, TARNWICK_EXECUTABLE, "--forget-progress"}, home,
            30s);
        EXPECT_EQ(0, result.exitStatus);
        EXPECT_EQ("Progress forgotten.\n", result.out);
        EXPECT_EQ("", result.err);
        EXPECT_FALSE(std::filesystem::exists(home + "/tarnwick/progress.txt"));
    }
}

// "tarnwick 1.2.3" and a newline.
bool isVersionLine(const std::string& text)
{
    const std::string name = "tarnwick ";
    // The name is 9 characters long, so at least 11 are needed: one for the number and one for the
    // newline. "tarnwick \n" has 10 and is refused.
    if (text.rfind(name, 0) != 0 || text.size() < name.size() + 2 || text.back() != '\n') {
        return false;
    }
    std::string number = text.substr(name.size(), text.size() - name.size() - 1);
    int dots = 0;
    // Starting from a dot makes a leading dot count as a doubled one, so ".1.2" fails at its first
    // character.
    char previous = '.';
    for (char c : number) {
        bool digit = c >= '0' && c <= '9';
        if (!digit && (c != '.' || previous == '.')) {
            return false;
        }
        dots += c == '.';
        previous = c;
    }
    // Two dots with no empty part between them mean three numbers: "1.2.3" passes, "1.0" has one
    // dot too few, and "1.2." ends on a dot.
    return dots == 2 && previous != '.';
}

TEST(CommandLine, VersionIsOneLine)
{
    bool answered = false;
    std::string version = answerTo({"--version"}, &answered);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(isVersionLine(version)) << version;
    // These two test the checker itself, so that a version line cannot pass merely because the
    // check accepts too much.
    EXPECT_FALSE(isVersionLine("tarnwick 1.0\n"));
    EXPECT_FALSE(isVersionLine("tarnwick 1..0\n"));
}

// Without a display: the answer comes before any window.
TEST(CommandLine, TheGameAnswersAndExitsWithZero)
{
    for (const char* request : {"--help", "--version"}) {
        ProcessResult result =
            runProcess({"/usr/bin/env", "-u", "DISPLAY", TARNWICK_EXECUTABLE, request}, TARNWICK_DATA_DIR, 30s);
        EXPECT_FALSE(result.timedOut) << request;
        EXPECT_EQ(0, result.exitStatus) << request;
        EXPECT_EQ("", result.err) << request;
        // The usage text names the folder the child runs in; canonical gives the absolute path
        // with symbolic links resolved, to compare like with like.
        std::string dataDir = std::filesystem::canonical(TARNWICK_DATA_DIR).string();
        std::string expected =
            std::string(request) == "--version" ? CommandLine::version() : CommandLine::usage(dataDir);
        EXPECT_EQ(expected, result.out) << request;
    }
}

}  // namespace
