// Time from a won level to the next level's first frame, as the player sees
// it on the screen: the campaign of one window (Space on the win's card
// builds the next level in place) against a launcher that starts a new game
// process and window for each level (from "YOU WIN!" to the new window's
// first frame). The two kinds alternate run by run; the medians and their
// ratio are printed.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_campaign --one LAUNCHER --two OLD_LAUNCHER
//       [--runs N] [--second LEVEL]
//
// Each launcher is given the same two-level list through TARNWICK_CAMPAIGN;
// the first level is won by walking forward, the second (a small pool, or
// the given level) has a wall put across the player's view, so its first
// frame can be told by one pixel.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/Process.h"
#include "support/XWindowProbe.h"

namespace fs = std::filesystem;

namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Above the cards' band: the scene shows there in both kinds of campaign.
const int PROBE_X = 400;
const int PROBE_Y = 150;

bool same(const Rgb& a, const Rgb& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool isBlack(const Rgb& p)
{
    return p.r == 0 && p.g == 0 && p.b == 0;
}

// A wide wall three units ahead of the player, who faces north.
std::string wallBefore(const std::string& level)
{
    std::istringstream lines(level);
    std::string word;
    double x = 0.0;
    double y = 0.0;
    while (lines >> word) {
        if (word == "PLAYER_STARTING_ORIENTATION" && lines >> x >> y) {
            break;
        }
    }
    return "BOX " + std::to_string(x) + " " + std::to_string(y + 3.0) + " 10 0.5\n";
}

// Polls until the window is there and drawn at the probe; false on time-out.
bool waitForDrawn(XWindowProbe& probe, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        if (probe.windowExists("Tarnwick") && !isBlack(probe.pixel(PROBE_X, PROBE_Y))) {
            return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// Reads the game's output until the text comes, checking every millisecond.
bool waitForLine(ChildProcess& game, const std::string& text, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        const bool running = game.poll();
        if (game.out().find(text) != std::string::npos) {
            return true;
        }
        if (!running) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

// Milliseconds from `start` until the probe shows something other than the
// first level's frame and other than an undrawn window; -1 on time-out.
double untilNextFrame(XWindowProbe& probe, const Rgb& firstLevel, Clock::time_point start)
{
    const auto deadline = start + 30s;
    while (Clock::now() < deadline) {
        if (probe.windowExists("Tarnwick")) {
            const Rgb now = probe.pixel(PROBE_X, PROBE_Y);
            if (!isBlack(now) && !same(now, firstLevel)) {
                return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
        }
        std::this_thread::sleep_for(500us);
    }
    return -1.0;
}

// One run: starts the campaign, wins the first level and times the change.
double run(const std::string& launcher, bool oneWindow, const std::string& list, XWindowProbe& probe)
{
    const std::string home = makeTempDir();
    ChildProcess game({"/usr/bin/env", "TARNWICK_CAMPAIGN=" + list, "XDG_DATA_HOME=" + home, "XDG_CONFIG_HOME=" + home,
                       "TARNWICK_SOUND=0", launcher},
                      home);
    const auto deadline = Clock::now() + 60s;
    if (!waitForDrawn(probe, deadline)) {
        std::fprintf(stderr, "%s: no window\n%s", launcher.c_str(), game.err().c_str());
        return -1.0;
    }
    probe.focus();
    if (oneWindow) {
        probe.tap("Return");
        waitForLine(game, "Level 1 of 2", deadline);
        probe.tap("space");
    }
    probe.key("Up", true);
    if (!waitForLine(game, "YOU WIN!", deadline)) {
        std::fprintf(stderr, "%s: no win\n%s", launcher.c_str(), game.err().c_str());
        return -1.0;
    }
    Clock::time_point start = Clock::now();
    Rgb firstLevel = probe.pixel(PROBE_X, PROBE_Y);
    probe.key("Up", false);
    if (oneWindow) {
        // The player reads the card, then goes on.
        std::this_thread::sleep_for(300ms);
        firstLevel = probe.pixel(PROBE_X, PROBE_Y);
        start = Clock::now();
        probe.tap("space");
    }
    const double ms = untilNextFrame(probe, firstLevel, start);
    if (probe.windowExists("Tarnwick")) {
        probe.focus();
        probe.tap("Escape");
        if (oneWindow) {
            probe.tap("Escape");
        }
    }
    game.wait(30s);
    return ms;
}

// The old window may go between finding it and reading it.
int keepGoing(Display*, XErrorEvent*)
{
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}
}  // namespace

int main(int argc, char** argv)
{
    std::string one;
    std::string two;
    int runs = 9;
    std::string second = "LEVEL_WIDTH 10\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 5 1 N\nDOT 1 1\n";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--one") == 0) {
            one = fs::absolute(argv[i + 1]).string();
        } else if (std::strcmp(argv[i], "--two") == 0) {
            two = fs::absolute(argv[i + 1]).string();
        } else if (std::strcmp(argv[i], "--second") == 0) {
            std::ifstream in(argv[i + 1]);
            second.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    if (one.empty() || two.empty()) {
        std::fprintf(stderr, "usage: %s --one LAUNCHER --two OLD_LAUNCHER [--runs N]\n", argv[0]);
        return 2;
    }
    XSetErrorHandler(keepGoing);
    XWindowProbe probe;
    if (!probe.connected()) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const fs::path dir = makeTempDir();
    std::ofstream(dir / "open.txt") << "LEVEL_WIDTH 10\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 5 1 N\n"
                                       "DOT 5 2.5\n";
    std::ofstream(dir / "wall.txt") << second << wallBefore(second);
    const std::string list = (dir / "list.txt").string();
    std::ofstream(list) << (dir / "open.txt").string() << "\n" << (dir / "wall.txt").string() << "\n";

    std::vector<double> oneWindow;
    std::vector<double> twoWindows;
    for (int i = 0; i < runs; ++i) {
        oneWindow.push_back(run(one, true, list, probe));
        twoWindows.push_back(run(two, false, list, probe));
        std::printf("run %d: one window %.1f ms, a window a level %.1f ms\n", i + 1, oneWindow.back(),
                    twoWindows.back());
        std::fflush(stdout);
    }
    const double a = median(oneWindow);
    const double b = median(twoWindows);
    std::printf(
        "median from the win to the next level's first frame: one window %.1f ms, a window a level "
        "%.1f ms; ratio %.3f\n",
        a, b, a / b);
    return 0;
}
