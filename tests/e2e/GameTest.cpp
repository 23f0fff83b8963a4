/*
 * Gives each test its own scratch directory, X server and game process, and the bounded waits that
 * tests are built from. SetUp prepares the directory and connects the probe to the server; a test
 * then writes its level, launches the game and waits until it plays. Keys and pictures pass
 * through the probe, printed text through the child process, so whatever uses `game` needs a
 * launch first. A wait that runs out of time reports it by its result or a fatal failure, and the
 * test decides what that means.
 */
#include "e2e/GameTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/SkyPixel.h"

namespace fs = std::filesystem;

namespace {
using namespace std::chrono_literals;

// Everything the game reads from its working directory besides the level.
const char* const dataFiles[] = {"mf.txt",       "mb.txt",        "tl.txt",         "tr.txt",        "of.sgi.txt",
                                 "wall.sgi.txt", "torch.obj.txt", "throne.obj.txt", "trophy.obj.txt"};

// A failed request (a window that vanished as the game ended) must fail the
// test that made it, not end the whole test program as Xlib's default does.
int keepGoing(Display*, XErrorEvent*)
{
    // Xlib ignores this value; returning at all is what lets the program go on.
    return 0;
}

// Mesa's software driver, where Debian and others install it; "" if absent.
[[maybe_unused]] std::string softwareGlDriver()
{
    const char* const dirs[] = {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib64/dri",
                                "/usr/lib/dri"};
    for (const char* dir : dirs) {
        fs::path driver = fs::path(dir) / "swrast_dri.so";
        if (fs::exists(driver)) {
            return driver.string();
        }
    }
    return "";
}
}  // namespace

std::string levelText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

std::vector<std::string> gauntletLines()
{
    // Player and bot start about 4.6 apart (0.9 across, 4.5 along), and the dot lies only 0.15
    // beside the player's line at x 5.4, so walking straight north leads to it.
    return {
        "LEVEL_WIDTH 10",
        "LEVEL_HEIGHT 10",
        "PLAYER_STARTING_ORIENTATION 5.4 1 N",
        "NPC_STARTING_ORIENTATION 4.5 5.5 S",
        "BOX 5 7.8 0.02 5.6",
        "BOX 2.2 5 5.6 0.02",
        "DOT 5.55 8.5",
    };
}

std::string gauntletLevel()
{
    return levelText(gauntletLines());
}

void GameTest::SetUp()
{
    XSetErrorHandler(keepGoing);
    dir = makeTempDir();
    for (const char* name : dataFiles) {
        fs::path source = fs::path(TARNWICK_DATA_DIR) / name;
        // copy_file throws when its source is missing, so an absent data file is skipped here.
        if (fs::exists(source)) {
            fs::copy_file(source, fs::path(dir) / name);
        }
    }
    display = std::make_unique<VirtualDisplay>();
    // A failed assertion leaves SetUp at once with `probe` still null; TearDown runs all the same
    // and must cope with that.
    ASSERT_TRUE(display->started()) << "could not start Xvfb: " << display->log();
    probe = std::make_unique<XWindowProbe>(display->name());
    ASSERT_TRUE(probe->connected()) << "could not connect to " << display->name();
}

void GameTest::TearDown()
{
    // Clients go before the server they are connected to, and the directory last. A test may call
    // TearDown and SetUp itself to start afresh; `environment` outlives that.
    game.reset();
    probe.reset();
    display.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

void GameTest::writeFile(const std::string& name, const std::string& text)
{
    std::ofstream file(fs::path(dir) / name, std::ios::binary);
    file << text;
}

void GameTest::removeFile(const std::string& name)
{
    fs::remove(fs::path(dir) / name);
}

void GameTest::launch(const std::vector<std::string>& args)
{
    launchProgram(TARNWICK_EXECUTABLE, args, dir);
}

void GameTest::launchProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::string& workingDir)
{
    // env takes the leading NAME=VALUE words as assignments and the first other word as the
    // program, so all assignments must come before it. When a name is repeated, the later one
    // wins.
    std::vector<std::string> argv = {"/usr/bin/env", "DISPLAY=" + display->name()};
    argv.insert(argv.end(), environment.begin(), environment.end());
#ifdef __SANITIZE_ADDRESS__
    // Mesa unloads its driver before the leak check at exit, which then
    // finds the driver's blocks unowned and cannot name the library that
    // made them. Preloaded, the driver stays.
    std::string driver = softwareGlDriver();
    if (!driver.empty()) {
        // The sanitizer refuses to start when another library is loaded ahead of its runtime, as
        // the preloaded driver is. Options already set are kept: "a=1" becomes
        // "a=1:verify_asan_link_order=0".
        const char* asan = std::getenv("ASAN_OPTIONS");
        std::string asanOptions = std::string(asan ? asan : "");
        asanOptions += std::string(asanOptions.empty() ? "" : ":") + "verify_asan_link_order=0";
        argv.push_back("ASAN_OPTIONS=" + asanOptions);
        argv.push_back("LD_PRELOAD=" + driver);
    }
#endif
    argv.push_back(program);
    argv.insert(argv.end(), args.begin(), args.end());
    game = std::make_unique<ChildProcess>(argv, workingDir);
}

void GameTest::waitUntilPlaying()
{
    ASSERT_TRUE(game) << "launch() first";
    auto deadline = std::chrono::steady_clock::now() + patience;
    bool shown = false;
    while (!shown && game->poll() && std::chrono::steady_clock::now() < deadline) {
        // Short slices let the loop notice a game that has ended, instead of sitting out the whole
        // of `patience`.
        shown = probe->waitForWindow("Tarnwick", 100ms);
    }
    ASSERT_TRUE(shown) << "no window; stdout: " << game->out() << " stderr: " << game->err();
    ASSERT_TRUE(probe->moveTo(0, 0, patience)) << "the window did not move on screen";
    // The top rows of a frame show the sky above the horizon.
    bool drawn = false;
    // Shares the deadline set before the window appeared, so a slow start leaves less time for the
    // first frame.
    while (!drawn && game->poll() && std::chrono::steady_clock::now() < deadline) {
        drawn = isSky(probe->pixel(400, 2));
        if (!drawn) {
            std::this_thread::sleep_for(20ms);
        }
    }
    ASSERT_TRUE(drawn) << "no frame drawn; stdout: " << game->out() << " stderr: " << game->err();
    probe->focus();
}

bool GameTest::show()
{
    if (!probe->map(patience)) {
        return false;
    }
    probe->focus();
    return true;
}

bool GameTest::waitForOutput(const std::string& text)
{
    return game->waitForOutput(text, patience);
}

ProcessResult GameTest::finish()
{
    return game->wait(patience);
}

std::string GameTest::out()
{
    game->poll();
    return game->out();
}

std::string GameTest::waitForSteadyPicture()
{
    auto deadline = std::chrono::steady_clock::now() + patience;
    std::string previous = grab();
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(200ms);
        std::string current = grab();
        // Two empty grabs agree as well, but must not pass for a settled picture. Grabs A, B, B
        // return B after two pauses.
        if (current == previous && !current.empty()) {
            return current;
        }
        previous = current;
    }
    return "";
}

bool GameTest::pollPictures(const std::function<bool(const std::string&)>& done)
{
    auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (done(grab())) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

bool GameTest::waitForPictureOtherThan(const std::string& before)
{
    // An empty grab differs from any real picture, so without the first check it would count as a
    // change.
    return pollPictures([&](const std::string& now) { return !now.empty() && now != before; });
}

bool GameTest::waitForPicture(const std::string& expected)
{
    // An empty `expected` would match an empty grab, so callers first make sure that their
    // reference picture is not empty.
    return pollPictures([&](const std::string& now) { return now == expected; });
}
