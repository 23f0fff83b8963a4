#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameTest.h"
#include "io/SafeFile.h"
#include "editor/TopView.h"
#include "support/Process.h"
#include "support/XWindowProbe.h"
#include "tools/PngWriter.h"

using namespace std::chrono_literals;

namespace {

// A dot in a pocket walled by two boxes, open by a gap below it; an island
// dropped on the gap seals it.
const std::string LEVEL =
    "LEVEL_WIDTH 20\n"
    "LEVEL_HEIGHT 16\n"
    "PLAYER_STARTING_ORIENTATION 10 2 N\n"
    "BOX 16 14 0.5 4\n"
    "BOX 19 12 2 0.5\n"
    "DOT 18.5 15\n";
const double WIDTH = 20.0;
const double HEIGHT = 16.0;
const std::string TITLE = "level.txt - tarnwick-edit";
const auto PATIENCE = 60s;

// The mark of what the player cannot reach: no powerup has this colour.
bool isMagenta(const Rgb& p)
{
    return p.r > 200 && p.g < 60 && p.b > 200;
}

// Pixels of the map (the window left of the panel and above the strip) of a
// kind: dark enough to be a dot (the dots are black), or warm as the bot,
// the island's sand and the torch are, against the sea, the grid and the marks.
int mapPixels(const XWindowProbe& probe, const TopView& view, const std::function<bool(const Rgb&)>& kind)
{
    const std::string rgb = probe.grab();
    // Each asks the server.
    const int width = probe.width();
    const int height = probe.height();
    const auto channel = [&rgb](std::size_t at) { return static_cast<int>(static_cast<unsigned char>(rgb[at])); };
    int count = 0;
    for (int y = 0; y < view.mapHeight() && y < height; ++y) {
        for (int x = 0; x < view.mapWidth() && x < width; ++x) {
            const std::size_t at =
                3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
            if (at + 2 < rgb.size() && kind(Rgb{channel(at), channel(at + 1), channel(at + 2)})) {
                ++count;
            }
        }
    }
    return count;
}

bool isDark(const Rgb& p)
{
    return p.r < 40 && p.g < 40 && p.b < 40;
}

bool isWarm(const Rgb& p)
{
    return p.r > p.g + 60 && p.r > p.b + 60;
}

// Drives the real editor on an X server of the test's own, as the game's
// tests drive the game: the mouse and the keys through xdotool, the picture
// read back from the window.
class EditorWindowTest : public GameTest {
protected:
    // Writes the level and opens it in the editor, ready for the mouse.
    void start(const std::string& text = LEVEL)
    {
        writeFile("level.txt", text);
        launchProgram(TARNWICK_EDIT, {"level.txt"}, workDir());
        editor = game.get();
        probe = &windowProbe();
        ASSERT_TRUE(probe->waitForWindow(TITLE, PATIENCE)) << editor->err();
        // Window pixels are then screen pixels, as xdotool counts them.
        ASSERT_TRUE(probe->moveTo(0, 0, PATIENCE));
        probe->focus();
        view.setWindow(probe->width(), probe->height());
        view.fit(WIDTH, HEIGHT);
    }

    // The window pixel that shows the file's point (x, y).
    void pixelOf(double x, double y, int& px, int& py) const
    {
        double fx = 0.0;
        double fy = 0.0;
        view.toWindow(worldWidth - x, y, fx, fy);
        px = static_cast<int>(std::floor(fx));
        py = static_cast<int>(std::floor(fy));
    }

    // The saved level is one the game's checker takes without a problem.
    void expectTheCheckerAccepts()
    {
        ProcessResult check = runProcess({TARNWICK_CHECK, "level.txt"}, workDir());
        EXPECT_EQ(check.exitStatus, 0) << check.out << check.err;
    }

    // With nothing unsaved, Escape ends the editor with status 0.
    void escapeQuitsAtOnce()
    {
        key("Escape");
        ProcessResult end = editor->wait(PATIENCE);
        EXPECT_EQ(end.exitStatus, 0) << end.err;
    }

    void xdotool(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv = {"/usr/bin/env", "DISPLAY=" + displayName(), "xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        ProcessResult result = runProcess(argv, workDir());
        ASSERT_EQ(result.exitStatus, 0) << result.err;
    }

    void click(double x, double y)
    {
        int px = 0;
        int py = 0;
        pixelOf(x, y, px, py);
        xdotool({"mousemove", std::to_string(px), std::to_string(py), "sleep", "0.2", "click", "1"});
    }

    void drag(double x1, double y1, double x2, double y2)
    {
        int ax = 0;
        int ay = 0;
        int bx = 0;
        int by = 0;
        pixelOf(x1, y1, ax, ay);
        pixelOf(x2, y2, bx, by);
        xdotool({"mousemove",
                 std::to_string(ax),
                 std::to_string(ay),
                 "sleep",
                 "0.2",
                 "mousedown",
                 "1",
                 "sleep",
                 "0.2",
                 "mousemove",
                 std::to_string((ax + bx) / 2),
                 std::to_string((ay + by) / 2),
                 "sleep",
                 "0.2",
                 "mousemove",
                 std::to_string(bx),
                 std::to_string(by),
                 "sleep",
                 "0.2",
                 "mouseup",
                 "1"});
    }

    void key(const std::string& name) { xdotool({"key", name}); }

    // The X ids of the windows with exactly this title, as xdotool lists them.
    std::string windowIds(const std::string& title)
    {
        std::string pattern = "^";
        for (char c : title) {
            if (std::string(".*+?()[]{}|^$\\").find(c) != std::string::npos) {
                pattern += '\\';
            }
            pattern += c;
        }
        return runProcess({"/usr/bin/env", "DISPLAY=" + displayName(), "xdotool", "search", "--name", pattern + "$"},
                          workDir())
            .out;
    }

    bool waitFor(const std::function<bool()>& done)
    {
        auto deadline = std::chrono::steady_clock::now() + PATIENCE;
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    bool waitForTitle(const std::string& title) { return probe->waitForWindow(title, PATIENCE); }

    // Whether the unreachable mark rings the point: magenta pixels within
    // its radius, none at its middle (the thing itself stays visible).
    bool isRinged(double x, double y)
    {
        int px = 0;
        int py = 0;
        pixelOf(x, y, px, py);
        std::string rgb = probe->grab();
        auto at = [&](int ax, int ay) {
            Rgb p;
            std::size_t i = (static_cast<std::size_t>(ay) * static_cast<std::size_t>(probe->width()) +
                             static_cast<std::size_t>(ax)) *
                            3;
            if (ax >= 0 && ay >= 0 && ax < probe->width() && ay < probe->height() && i + 2 < rgb.size()) {
                p.r = static_cast<unsigned char>(rgb[i]);
                p.g = static_cast<unsigned char>(rgb[i + 1]);
                p.b = static_cast<unsigned char>(rgb[i + 2]);
            }
            return p;
        };
        int found = 0;
        for (int dy = -12; dy <= 12; ++dy) {
            for (int dx = -12; dx <= 12; ++dx) {
                found += isMagenta(at(px + dx, py + dy)) ? 1 : 0;
            }
        }
        return found >= 8 && !isMagenta(at(px, py));
    }

    std::string fileText() { return SafeFile::read(workDir() + "/level.txt"); }

    // Keeps the window's picture for the author's guide when asked to.
    void keepPicture(const char* name)
    {
        const char* shots = std::getenv("TARNWICK_EDITOR_SHOTS");
        if (shots == nullptr) {
            return;
        }
        // The game's scene replaces the sketch once the author rests.
        std::this_thread::sleep_for(1500ms);
        std::string rgb = probe->grab();
        writeRgbPng(std::string(shots) + "/" + name, probe->width(), probe->height(),
                    std::vector<unsigned char>(rgb.begin(), rgb.end()), false);
    }

    ChildProcess* editor = nullptr;
    XWindowProbe* probe = nullptr;
    TopView view;
    // The width of the world the editor shows, which mirrors the file's x.
    double worldWidth = WIDTH;
};

}  // namespace

TEST_F(EditorWindowTest, ClickPlacesDragMovesUndoTakesBackAndSaveWritesALevelTheCheckerAccepts)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // The palette starts on the dot.
    click(5, 8);
    ASSERT_TRUE(waitForTitle("*" + TITLE)) << "no unsaved mark after a click";
    drag(5, 8, 7, 9.5);
    key("ctrl+s");
    ASSERT_TRUE(waitFor([&] { return fileText() == LEVEL + "DOT 7 9.5\n"; })) << fileText();
    EXPECT_TRUE(waitForTitle(TITLE));
    key("ctrl+z");
    ASSERT_TRUE(waitForTitle("*" + TITLE));
    key("ctrl+s");
    ASSERT_TRUE(waitFor([&] { return fileText() == LEVEL + "DOT 5 8\n"; })) << fileText();
    expectTheCheckerAccepts();

    // Nothing unsaved: Escape quits at once.
    escapeQuitsAtOnce();
}

TEST_F(EditorWindowTest, AnIslandThatCutsOffADotRingsItAndTakingItAwayClearsIt)
{
    // A fear powerup in reach: the game draws it red, and it must not read
    // as the mark.
    ASSERT_NO_FATAL_FAILURE(start(LEVEL + "FEAR_POWERUP 6 8\n"));
    ASSERT_TRUE(waitFor([&] { return probe->grab().size() > 0 && !isRinged(18.5, 15); }));
    key("3");
    click(17, 12);
    ASSERT_TRUE(waitFor([&] { return isRinged(18.5, 15); })) << "the cut-off dot is not marked";
    EXPECT_FALSE(isRinged(6, 8)) << "the fear powerup looks like the unreachable mark";
    keepPicture("editor.png");
    key("ctrl+z");
    ASSERT_TRUE(waitFor([&] { return !isRinged(18.5, 15); })) << "the mark stays after the island went";

    // Unsaved work: Escape asks, and D leaves without saving.
    key("3");
    click(4, 12);
    ASSERT_TRUE(waitForTitle("*" + TITLE));
    key("Escape");
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(editor->poll()) << "quit without asking";
    key("d");
    ProcessResult end = editor->wait(PATIENCE);
    EXPECT_EQ(end.exitStatus, 0) << end.err;
    EXPECT_EQ(fileText(), LEVEL + "FEAR_POWERUP 6 8\n");
}

TEST_F(EditorWindowTest, ClosingWithUnsavedWorkAsksInTheWindowAndABrokenLevelSavesWithoutItsBrokenLines)
{
    ASSERT_NO_FATAL_FAILURE(start(LEVEL + "DOTT 3 3\n"));
    // The play-test runs the game on a copy, the editor staying open.
    key("p");
    ASSERT_TRUE(probe->waitForWindow("Tarnwick", PATIENCE)) << "the game did not start";
    probe->close();
    // The game's window lies over the editor's until it is gone.
    ASSERT_TRUE(waitFor([&] { return !probe->windowExists("Tarnwick"); }));
    ASSERT_TRUE(probe->waitForWindow(TITLE, PATIENCE));
    EXPECT_TRUE(editor->poll());

    click(5, 8);
    ASSERT_TRUE(waitForTitle("*" + TITLE));
    std::string closed = windowIds("*" + TITLE);
    probe->close();
    // The window comes back with the question instead of losing the work.
    ASSERT_TRUE(waitFor([&] {
        std::string ids = windowIds("*" + TITLE);
        return !ids.empty() && ids != closed;
    }));
    ASSERT_TRUE(probe->waitForWindow("*" + TITLE, PATIENCE));
    ASSERT_TRUE(probe->moveTo(0, 0, PATIENCE));
    probe->focus();
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(editor->poll()) << "closed without asking";
    // Save and quit; the line the game refuses has to be confirmed away.
    key("s");
    key("Return");
    ASSERT_TRUE(waitFor([&] { return fileText() == LEVEL + "DOT 5 8\n"; })) << fileText();
    ProcessResult end = editor->wait(PATIENCE);
    EXPECT_EQ(end.exitStatus, 0) << end.err;
}

TEST_F(EditorWindowTest, TheWindowThatComesBackToAskDrawsTheLevelAsBefore)
{
    // Dots, a bot, an island and a model prop, each drawn from compiled lists,
    // clear of the middle of the map where the question will stand.
    ASSERT_NO_FATAL_FAILURE(start(LEVEL + "NPC_STARTING_ORIENTATION 4 12 S\n"
                                          "ISLAND 13 12 1.5 1.5\n"
                                          "TORCH 13 12 0.3 0.3\n"
                                          "DOT_LINE 3 4 9 4\n"));
    // Unsaved work, out of the question's way too.
    click(16, 2);
    ASSERT_TRUE(waitForTitle("*" + TITLE));
    std::this_thread::sleep_for(500ms);
    const int darkBefore = mapPixels(*probe, view, isDark);
    const int warmBefore = mapPixels(*probe, view, isWarm);
    ASSERT_GT(darkBefore, 20) << "the dots are not drawn at all";
    ASSERT_GT(warmBefore, 100) << "the bot and the island are not drawn at all";
    keepPicture("before-reopen.png");

    std::string closed = windowIds("*" + TITLE);
    probe->close();
    ASSERT_TRUE(waitFor([&] {
        std::string ids = windowIds("*" + TITLE);
        return !ids.empty() && ids != closed;
    }));
    ASSERT_TRUE(probe->waitForWindow("*" + TITLE, PATIENCE));
    ASSERT_TRUE(probe->moveTo(0, 0, PATIENCE));
    probe->focus();
    ASSERT_EQ(probe->width(), view.getWindowWidth());
    ASSERT_EQ(probe->height(), view.getWindowHeight());
    int darkAfter = 0;
    int warmAfter = 0;
    EXPECT_TRUE(waitFor([&] {
        darkAfter = mapPixels(*probe, view, isDark);
        warmAfter = mapPixels(*probe, view, isWarm);
        // The question's frame may take or give a pixel or two.
        return std::abs(darkAfter - darkBefore) <= darkBefore / 10 &&
               std::abs(warmAfter - warmBefore) <= warmBefore / 10;
    })) << "dark pixels: "
        << darkBefore << " before the window closed, " << darkAfter << " after it came back; warm: " << warmBefore
        << ", " << warmAfter;
    keepPicture("after-reopen.png");

    key("d");
    ProcessResult end = editor->wait(PATIENCE);
    EXPECT_EQ(end.exitStatus, 0) << end.err;
}

TEST_F(EditorWindowTest, AFileChangedOnDiskIsOfferedForReloadAndNotOverwrittenWithoutAsking)
{
    ASSERT_NO_FATAL_FAILURE(start());
    click(5, 8);
    ASSERT_TRUE(waitForTitle("*" + TITLE));
    // Another editor saves its own version meanwhile.
    const std::string theirs = LEVEL + "DOT 3 3\n";
    writeFile("level.txt", theirs);
    std::this_thread::sleep_for(3s);
    keepPicture("editor-changed-on-disk.png");
    key("Escape");  // keep this version for now
    key("ctrl+s");
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(fileText(), theirs) << "overwritten without a question";
    key("o");
    ASSERT_TRUE(waitFor([&] { return fileText() == LEVEL + "DOT 5 8\n"; })) << fileText();
    ASSERT_TRUE(waitForTitle(TITLE));

    // Theirs again, and this time reloaded: the editor then holds it.
    writeFile("level.txt", theirs);
    std::this_thread::sleep_for(3s);
    key("r");
    ASSERT_TRUE(waitForTitle(TITLE));
    key("Escape");
    ProcessResult end = editor->wait(PATIENCE);
    EXPECT_EQ(end.exitStatus, 0) << "quit at once: the reloaded level is saved work" << end.err;
    EXPECT_EQ(fileText(), theirs);
}

TEST(EditorOpeningTest, AFolderOrABinaryFileIsRefusedWithStatusOne)
{
    std::string dir = makeTempDir();
    SafeFile::write(dir + "/image.sgi", std::string("\x01\xda\x01\x01\x00\x02\x00\x80", 8));
    for (const std::string& path : {dir, dir + "/image.sgi"}) {
        ProcessResult result = runProcess({TARNWICK_EDIT, path}, dir);
        EXPECT_EQ(result.exitStatus, 1) << path;
        EXPECT_NE(result.err.find("no level file"), std::string::npos) << result.err;
    }
    EXPECT_EQ(SafeFile::read(dir + "/image.sgi"), std::string("\x01\xda\x01\x01\x00\x02\x00\x80", 8));
}

// A 20 x 16 pool with four islands, walls, three dot lines, two bots and
// three powerups, from a new level, as an author makes it: a key for each
// kind, a drag for each wall and line, a click for each of the rest.
TEST_F(EditorWindowTest, ALevelIsMadeFromNothingWithAKeyPerKindAndADragPerWall)
{
    launchProgram(TARNWICK_EDIT, {"level.txt"}, workDir());
    editor = game.get();
    probe = &windowProbe();
    ASSERT_TRUE(probe->waitForWindow("*" + TITLE, PATIENCE)) << editor->err();
    ASSERT_TRUE(probe->moveTo(0, 0, PATIENCE));
    probe->focus();
    view.setWindow(probe->width(), probe->height());
    view.fit(WIDTH, HEIGHT);

    key("4");
    drag(0, 0, 20, 0.5);
    drag(0, 15.5, 20, 16);
    drag(0.5, 1.5, 0, 14.5);
    drag(19.5, 1.5, 20, 14.5);
    key("3");
    for (double x : {5.0, 15.0}) {
        for (double y : {5.0, 11.0}) {
            click(x, y);
        }
    }
    key("9");
    drag(2, 8, 18, 8.5);  // a little off the axis: still one row
    drag(10, 3, 10, 13);
    drag(2, 14, 18, 14);
    key("2");
    click(1.5, 10);
    click(18.5, 10);
    key("0");
    click(1.5, 5);
    key("minus");
    click(18.5, 5);
    key("equal");
    click(12.5, 2);
    key("ctrl+s");
    ASSERT_TRUE(waitForTitle(TITLE)) << "not saved";
    // The game's scene comes back once nothing moves.
    std::this_thread::sleep_for(1500ms);
    keepPicture("editor-pool.png");
    const std::string expected =
        "LEVEL_WIDTH 20\n"
        "LEVEL_HEIGHT 16\n"
        "PLAYER_STARTING_ORIENTATION 10 2 N\n"
        "BOX 10 0.25 20 0.5\n"
        "BOX 10 15.75 20 0.5\n"
        "BOX 0.25 8 0.5 13\n"
        "BOX 19.75 8 0.5 13\n"
        "ISLAND 5 5 2 2\n"
        "ISLAND 5 11 2 2\n"
        "ISLAND 15 5 2 2\n"
        "ISLAND 15 11 2 2\n"
        "DOT_LINE 2 8 18 8\n"
        "DOT_LINE 10 3 10 13\n"
        "DOT_LINE 2 14 18 14\n"
        "NPC_STARTING_ORIENTATION 1.5 10 S\n"
        "NPC_STARTING_ORIENTATION 18.5 10 S\n"
        "FEAR_POWERUP 1.5 5\n"
        "FREEZE_POWERUP 18.5 5\n"
        "SPEED_POWERUP 12.5 2\n";
    EXPECT_EQ(fileText(), expected);
    expectTheCheckerAccepts();
    escapeQuitsAtOnce();
}

// A level like the bundled l12 (30 x 26, symmetric about its middle in x)
// from nothing: the world grown, mirroring on, and a drag or a click for each
// pair of mirrored entries.
TEST_F(EditorWindowTest, ASymmetricLevelIsMadeFromNothingWithMirroring)
{
    launchProgram(TARNWICK_EDIT, {"level.txt"}, workDir());
    editor = game.get();
    probe = &windowProbe();
    ASSERT_TRUE(probe->waitForWindow("*" + TITLE, PATIENCE)) << editor->err();
    ASSERT_TRUE(probe->moveTo(0, 0, PATIENCE));
    probe->focus();
    view.setWindow(probe->width(), probe->height());
    for (const char* k : {"alt+w", "alt+w", "alt+h", "alt+h", "f", "m"}) {
        key(k);
    }
    worldWidth = 30;
    view.fit(30, 26);
    drag(10, 2, 15, 4);  // the player
    key("4");
    drag(0, 0, 30, 0.5);
    drag(0, 25.5, 30, 26);
    drag(0.5, 1, 0, 25);
    drag(0, 12.5, 7, 13);
    drag(9.5, 12.5, 20.5, 13);
    keepPicture("symmetric-1-walls.png");
    key("3");
    drag(7, 17.5, 13, 20.5);
    drag(13, 6.5, 17, 9.5);
    key("6");
    click(10, 19);
    key("7");
    click(15, 8);
    key("5");
    click(5, 11);
    key("2");
    click(3, 23);
    click(10, 21.5);
    keepPicture("symmetric-2-islands-props-bots.png");
    key("8");
    click(15, 5.5);
    key("9");
    drag(5, 4, 11, 4);
    drag(11, 6.5, 11, 10);
    drag(15, 15, 15, 23);
    drag(5, 16, 8, 16);
    drag(6, 22.5, 13, 22.5);
    drag(2, 15, 2, 20);
    key("equal");
    click(15, 10.5);
    key("minus");
    click(8, 11);
    click(15, 14.5);
    key("0");
    click(15, 24.5);
    click(2, 2);
    key("ctrl+s");
    ASSERT_TRUE(waitForTitle(TITLE)) << "not saved";
    std::this_thread::sleep_for(1500ms);
    keepPicture("symmetric-3-saved.png");
    const std::string expected =
        "LEVEL_WIDTH 30\n"
        "LEVEL_HEIGHT 26\n"
        "PLAYER_STARTING_ORIENTATION 15 4 N\n"
        "BOX 15 0.25 30 0.5\n"
        "BOX 15 25.75 30 0.5\n"
        "BOX 0.25 13 0.5 24\n"
        "BOX 29.75 13 0.5 24\n"
        "BOX 3.5 12.75 7 0.5\n"
        "BOX 26.5 12.75 7 0.5\n"
        "BOX 15 12.75 11 0.5\n"
        "ISLAND 10 19 3 1.5\n"
        "ISLAND 20 19 3 1.5\n"
        "ISLAND 15 8 2 1.5\n"
        "THRONE 10 19 0.5 0.5\n"
        "THRONE 20 19 0.5 0.5\n"
        "TROPHY 15 8 0.5 0.5\n"
        "TORCH 5 11 0.5 0.5\n"
        "TORCH 25 11 0.5 0.5\n"
        "NPC_STARTING_ORIENTATION 3 23 S\n"
        "NPC_STARTING_ORIENTATION 27 23 S\n"
        "NPC_STARTING_ORIENTATION 10 21.5 S\n"
        "NPC_STARTING_ORIENTATION 20 21.5 S\n"
        "DOT 15 5.5\n"
        "DOT_LINE 5 4 11 4\n"
        "DOT_LINE 19 4 25 4\n"
        "DOT_LINE 11 6.5 11 10\n"
        "DOT_LINE 19 6.5 19 10\n"
        "DOT_LINE 15 15 15 23\n"
        "DOT_LINE 5 16 8 16\n"
        "DOT_LINE 22 16 25 16\n"
        "DOT_LINE 6 22.5 13 22.5\n"
        "DOT_LINE 17 22.5 24 22.5\n"
        "DOT_LINE 2 15 2 20\n"
        "DOT_LINE 28 15 28 20\n"
        "SPEED_POWERUP 15 10.5\n"
        "FREEZE_POWERUP 8 11\n"
        "FREEZE_POWERUP 22 11\n"
        "FREEZE_POWERUP 15 14.5\n"
        "FEAR_POWERUP 15 24.5\n"
        "FEAR_POWERUP 2 2\n"
        "FEAR_POWERUP 28 2\n";
    EXPECT_EQ(fileText(), expected);
    expectTheCheckerAccepts();
    escapeQuitsAtOnce();
}

// The colour of the first finding the panel lists, scanning down: 'E' for
// an error's, 'W' for a warning's, 0 for none.
char firstFindingColour(const XWindowProbe& probe)
{
    std::string rgb = probe.grab();
    int w = probe.width();
    for (int y = 0; y < probe.height() - TopView::STRIP_HEIGHT; ++y) {
        for (int x = w - TopView::PANEL_WIDTH; x < w; ++x) {
            std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
            auto r = static_cast<unsigned char>(rgb[i]);
            auto g = static_cast<unsigned char>(rgb[i + 1]);
            auto b = static_cast<unsigned char>(rgb[i + 2]);
            if (r > 240 && g > 100 && g < 130 && b > 100 && b < 130) {
                return 'E';
            }
            if (r > 240 && g > 180 && g < 200 && b > 60 && b < 90) {
                return 'W';
            }
        }
    }
    return 0;
}

TEST_F(EditorWindowTest, TheFindingsListShowsErrorsFirstAndScrolls)
{
    // Thirty warnings (pairs of dots eaten together), then one error (a dot
    // inside a box) on the last line.
    std::string text = LEVEL;
    for (int i = 0; i < 30; ++i) {
        double x = 1 + (i % 10) * 1.5;
        const int row = i / 10;
        double y = 4 + row * 2;
        text += "DOT " + std::to_string(x) + " " + std::to_string(y) + "\nDOT " + std::to_string(x + 0.05) + " " +
                std::to_string(y) + "\n";
    }
    text += "DOT 16 12\n";
    ASSERT_NO_FATAL_FAILURE(start(text));
    ASSERT_TRUE(waitFor([&] { return firstFindingColour(*probe) == 'E'; })) << "the error is not listed first";
    keepPicture("editor-findings.png");
    int px = probe->width() - TopView::PANEL_WIDTH / 2;
    xdotool({"mousemove", std::to_string(px), "300"});
    key("Next");
    ASSERT_TRUE(waitFor([&] { return firstFindingColour(*probe) == 'W'; })) << "Page Down did not scroll";
    key("Prior");
    ASSERT_TRUE(waitFor([&] { return firstFindingColour(*probe) == 'E'; })) << "Page Up did not scroll back";
    xdotool({"click", "5"});  // the wheel over the list
    ASSERT_TRUE(waitFor([&] { return firstFindingColour(*probe) == 'W'; })) << "the wheel did not scroll the list";
    escapeQuitsAtOnce();
}

TEST_F(EditorWindowTest, SaveAsAndOpenAreTypedInTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(start());
    click(5, 8);
    ASSERT_TRUE(waitForTitle("*" + TITLE));
    // The panel offers the level's own name to type over.
    key("ctrl+shift+s");
    for (int i = 0; i < 9; ++i) {
        key("BackSpace");
    }
    xdotool({"type", "copy.txt"});
    keepPicture("editor-save-as-prompt.png");
    key("Return");
    ASSERT_TRUE(waitForTitle("copy.txt - tarnwick-edit")) << "not saved as copy.txt";
    EXPECT_EQ(SafeFile::read(workDir() + "/copy.txt"), LEVEL + "DOT 5 8\n");
    EXPECT_EQ(fileText(), LEVEL) << "the first file is left as it was";

    // Back to the first, which nothing changed since.
    key("ctrl+o");
    xdotool({"type", "level.txt"});
    key("Return");
    ASSERT_TRUE(waitForTitle(TITLE)) << "level.txt not opened";
    escapeQuitsAtOnce();
}
