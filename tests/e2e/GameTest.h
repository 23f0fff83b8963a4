#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e/VirtualDisplay.h"
#include "support/Process.h"
#include "support/XWindowProbe.h"

// Plays the real game as a player would: a scratch working directory holding
// the game's data files and a level written by the test, the executable on an
// X server of the test's own, keys pressed and released through XTEST.
// Every wait is bounded by `patience`, generous for slow sanitizer builds on
// a loaded machine; none of them is a fixed sleep.
class GameTest : public ::testing::Test {
protected:
    static constexpr std::chrono::seconds patience{60};

    void SetUp() override;
    void TearDown() override;

    // Writes a file into the scratch directory (a level, or a broken one).
    void writeFile(const std::string& name, const std::string& text);
    void removeFile(const std::string& name);
    const std::string& workDir() const { return dir; }

    // Adds NAME=VALUE to the environment of programs launched after.
    void setEnvironment(const std::string& assignment) { environment.push_back(assignment); }
    // Starts the game in the scratch directory with these arguments.
    void launch(const std::vector<std::string>& args = {"level.txt"});
    // Starts another program that starts the game (a launcher) in `workingDir`.
    void launchProgram(const std::string& program, const std::vector<std::string>& args, const std::string& workingDir);
    // Waits for the window and its first frame, then gives it the keyboard.
    // Fails the test (fatally) when either does not come.
    void waitUntilPlaying();

    void hold(const std::string& keysym) { probe->key(keysym, true); }
    void release(const std::string& keysym) { probe->key(keysym, false); }
    // Types one character key, with Shift where the keymap needs it.
    void type(const std::string& keysym) { probe->type(keysym); }
    void click(int x, int y, unsigned int button) { probe->click(x, y, button); }

    // What a window manager or the player does to the window: each makes
    // GLUT redraw it on its own.
    bool resize(int width, int height, std::chrono::milliseconds limit = patience)
    {
        return probe->resizeTo(width, height, limit);
    }
    void hide() { probe->unmap(); }
    // The window manager's close button.
    void closeWindow() { probe->close(); }
    void destroyWindow() { probe->destroy(); }
    std::string windowClass() { return probe->windowClass(); }
    std::pair<long, long> iconSize() { return probe->iconSize(); }
    // The window's size as the server has it now, and one of its pixels,
    // (0, 0) at the top left.
    // The game's window as the server names it now, looked up afresh: 0
    // when there is none.
    unsigned long currentWindowId() { return probe->windowExists("Tarnwick") ? probe->windowId() : 0; }
    int windowWidth() const { return probe->width(); }
    int windowHeight() const { return probe->height(); }
    Rgb pixel(int x, int y) const { return probe->pixel(x, y); }
    // Shows the window again and gives it back the keyboard it lost.
    bool show();

    // Polls the game's standard output for the text.
    bool waitForOutput(const std::string& text);
    // Waits for the game to end by itself.
    ProcessResult finish();
    std::string out();

    // The window's pixels, and a wait for them to settle: two grabs a moment
    // apart that agree. Returns the settled picture, or "" on time-out.
    std::string grab() { return probe->grab(); }
    std::string waitForSteadyPicture();
    // Waits until the picture differs from `before`, or equals `expected`.
    bool waitForPictureOtherThan(const std::string& before);
    bool waitForPicture(const std::string& expected);

    std::unique_ptr<ChildProcess> game;

    // For tests that drive another program's windows: the server's name
    // (":3") and the probe itself.
    const std::string& displayName() const { return display->name(); }
    XWindowProbe& windowProbe() { return *probe; }

private:
    bool pollPictures(const std::function<bool(const std::string&)>& done);

    std::string dir;
    std::vector<std::string> environment;
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<XWindowProbe> probe;
};

// Levels are written top-down as text; the loader mirrors x (x_stored =
// width - x), which flips east and west but keeps every distance.
std::string levelText(const std::vector<std::string>& lines);

// A bot penned in a corner by two thin walls (the world's edges close the
// pen) waits at the pen's inner corner. The player stands well out of its
// reach; walking north along the pen's wall it passes within 0.7 of the bot,
// and beyond lies the one dot. Nothing meets before Up is pressed, and the
// meeting cannot be skipped, however the frames are paced. Its lines, and
// the level they make.
std::vector<std::string> gauntletLines();
std::string gauntletLevel();
