#pragma once

#include <string>
#include <vector>

class Engine;
class Scene;

// The game's window and start-up, one path for the game, its tools and the
// benchmarks: opened through GLUT at the game's size, a level's scene
// built under the game's fixed GL state, frames drawn as the game draws
// them, and its back buffer read back as pixels.
class GameWindow {
public:
    GameWindow() = delete;

    // Opens the double-buffered window titled "Tarnwick" and makes its
    // context current; GLUT takes its own options out of the arguments.
    static void open(int& argc, char** argv);
    // The same for programs without a reshape callback: GLUT sees only the
    // program name, and the fixed state and projection are set at once.
    static void open(char* programName);
    // Sets the fixed GL state and builds the scene of the engine's level, as
    // it stands at the start; the caller owns the scene.
    static Scene* start(Engine& engine);
    // Names the open window's class for the desktop (WM_CLASS), which a
    // desktop entry's StartupWMClass matches.
    static void setDesktopClass(const char* instanceName, const char* className);
    // Gives the open window the picture in this PNG file as its icon
    // (_NET_WM_ICON); false, leaving it without, when the file cannot be read.
    static bool setIcon(const std::string& pngPath);
    // True once the open window has been destroyed by someone else, which
    // GLUT does not report.
    static bool destroyedElsewhere();
    // From now on, an X error saying that the window is gone (a frame sent
    // to it after someone else destroyed it) marks it destroyed for
    // destroyedElsewhere rather than ending the program; any other X error
    // goes where it went before.
    static void watchForDestruction();
    // Width and height of the window that open makes.
    static int width();
    static int height();
    // Draws the scene as the display callback does, without the swap; the
    // caller has advanced it to this frame.
    static void draw(Scene& scene);
    // Finishes drawing and reads the back buffer as 8-bit RGB rows, bottom
    // row first.
    static std::vector<unsigned char> readBack();
};
