/*
 * Runs the built game as a child process and judges it from outside, by its exit status, its two
 * output streams and the pixels it draws. The refusal tests take DISPLAY away, run the program to
 * its end and compare its messages to the letter. The window test goes the other way: it starts a
 * display, connects a probe to it, launches the game there, and then samples the screen until a
 * frame appears.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/SkyPixel.h"
#include "e2e/VirtualDisplay.h"
#include "support/XWindowProbe.h"

namespace {
using namespace std::chrono_literals;

const std::string usage = "Please specify the level you want to play (l*.txt)\n";

// The args follow the executable's own path, so an empty list is the run with no level named.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const CommandLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class WrongCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// Run without a display: a program that tried to open its window would fail
// with GLUT's own message instead of ours.
TEST_P(WrongCommandLine, PrintsUsageAndExitsWithMinusOneBeforeAnyWindow)
{
    // env removes DISPLAY and then becomes the program, so the exit status seen below is the
    // program's own.
    std::vector<std::string> argv = {"/usr/bin/env", "-u", "DISPLAY", TARNWICK_EXECUTABLE};
    for (const std::string& a : GetParam().args) {
        argv.push_back(a);
    }
    ProcessResult result = runProcess(argv, TARNWICK_DATA_DIR, 30s);
    EXPECT_FALSE(result.timedOut);
    // An exit status keeps only its low eight bits, so -1 arrives as 255.
    EXPECT_EQ(255, result.exitStatus);
    EXPECT_EQ(usage, result.err);
    EXPECT_EQ("", result.out);
}

INSTANTIATE_TEST_SUITE_P(MainView, WrongCommandLine,
                         ::testing::Values(CommandLineCase{"NoArgument", {}},
                                           CommandLineCase{"TwoArguments", {"l1.txt", "l2.txt"}},
                                           CommandLineCase{"GlutOption", {"-display", ":0", "l1.txt"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A campaign list that cannot be played is refused before any window.
TEST(MainView, RefusesACampaignListBeforeAnyWindow)
{
    const std::string dir = makeTempDir();
    // The doubled backslashes leave \n for the shell's printf to expand, giving a comment line and
    // a blank line: a list that exists but names nothing.
    runProcess({"/bin/sh", "-c", "printf '# none yet\\n\\n' > empty.txt"}, dir);
    // The second case names an existing directory, which must be refused with the same words as a
    // missing file. Each message repeats the path just as it was given.
    const struct {
        std::string arg;
        std::string err;
    } cases[] = {
        {"--campaign=missing.txt", "tarnwick: the campaign list missing.txt could not be read.\n"},
        {"--campaign=" + dir, "tarnwick: the campaign list " + dir + " could not be read.\n"},
        {"--campaign=empty.txt", "tarnwick: the campaign list empty.txt names no level.\n"},
    };
    for (const auto& c : cases) {
        ProcessResult result = runProcess({"/usr/bin/env", "-u", "DISPLAY", TARNWICK_EXECUTABLE, c.arg}, dir, 30s);
        EXPECT_EQ(255, result.exitStatus) << c.arg;
        EXPECT_EQ(c.err, result.err);
        EXPECT_EQ("", result.out);
    }
}

TEST(MainView, OpensTheTarnwickWindowAndClearsItToTheSky)
{
    // A server of its own: the window tests beside it open windows of the
    // same title.
    VirtualDisplay display;
    ASSERT_TRUE(display.started()) << display.log();
    XWindowProbe probe(display.name());
    ASSERT_TRUE(probe.connected()) << "needs an X display";
    // Declared last so that it is destroyed first, while the probe and the display still exist.
    ChildProcess game({"/usr/bin/env", "DISPLAY=" + display.name(), TARNWICK_EXECUTABLE, "l1.txt"}, TARNWICK_DATA_DIR);
    ASSERT_TRUE(probe.waitForWindow("Tarnwick", 20s)) << game.err();
    EXPECT_EQ(800, probe.width());
    EXPECT_EQ(600, probe.height());

    // The top rows of every frame lie above the horizon.
    bool sky = false;
    // The window can exist before its first frame is drawn, so the pixels are polled: 200 tries 25
    // ms apart, about five seconds of waiting at most.
    for (int attempt = 0; attempt < 200 && !sky; ++attempt) {
        sky = isSky(probe.pixel(400, 2)) && isSky(probe.pixel(5, 5));
        if (!sky) {
            game.poll();
            usleep(25000);
        }
    }
    Rgb top = probe.pixel(400, 2);
    EXPECT_TRUE(sky) << "top pixel " << top.r << "," << top.g << "," << top.b;
}
}  // namespace
