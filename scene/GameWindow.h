#pragma once

#include <vector>

class Scene;

// The game's window for programs that draw frames as the game does (tools,
// benchmarks): opened through GLUT at the game's size, with the game's fixed
// GL state and projection, and its back buffer read back as pixels.
class GameWindow {
public:
    GameWindow() = delete;

    // Opens the double-buffered window titled "Tarnwick" and makes its
    // context current. GLUT sees only the program name, never the arguments.
    static void open(char* programName);
    // Width and height of the window that open makes.
    static int width();
    static int height();
    // Draws one frame as the display callback does, without the swap.
    static void draw(Scene& scene);
    // Finishes drawing and reads the back buffer as 8-bit RGB rows, bottom
    // row first.
    static std::vector<unsigned char> readBack();
};
