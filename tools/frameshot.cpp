// Renders one frame of a level as the game shows it at start-up and saves it
// as a PNG: frameshot <level file> <output.png> [frames]
// Run it in the folder that holds the game's data files, under an X display.
// The frame is the last of `frames` drawn frames (default 30), so dots and
// powerups have moved as they would have; the world is not ticked.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "scene/GameWindow.h"
#include "scene/Scene.h"
#include "sim/Engine.h"
#include "tools/PngWriter.h"

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: frameshot <level file> <output.png> [frames]\n");
        return 2;
    }
    const int frames = argc == 4 ? std::atoi(argv[3]) : 30;
    if (frames < 1) {
        std::fprintf(stderr, "frameshot: frames must be at least 1\n");
        return 2;
    }
    GameWindow::open(argv[0]);

    Engine* engine = new Engine(argv[1]);
    Scene* scene = GameWindow::start(*engine);
    // TARNWICK_FULL_DETAIL=1: every shape at full detail, to compare.
    const char* full = std::getenv("TARNWICK_FULL_DETAIL");
    if (full != nullptr && std::string(full) == "1") {
        scene->shortcuts().detailBySize = false;
    }

    for (int frame = 0; frame < frames; ++frame) {
        scene->advance();
        GameWindow::draw(*scene);
    }
    const std::vector<unsigned char> rgb = GameWindow::readBack();
    const bool written = writeRgbPng(argv[2], GameWindow::width(), GameWindow::height(), rgb, true);
    delete scene;
    delete engine;
    return written ? 0 : 1;
}
