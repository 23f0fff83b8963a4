// Renders one frame of a level as the game shows it at start-up and saves it
// as a PNG: frameshot <level file> <output.png> [frames]
// Run it in the folder that holds the game's data files, under an X display.
// The frame is the last of `frames` drawn frames (default 30), so dots and
// powerups have moved as they would have; the world is not ticked.
#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Config.h"
#include "scene/GlSetup.h"
#include "scene/Scene.h"
#include "sim/Engine.h"
#include "sim/GameState.h"
#include "tools/PngWriter.h"

namespace {
const int WIDTH = 800;
const int HEIGHT = 600;
}  // namespace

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
    int glutArgc = 1;
    glutInit(&glutArgc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(WIDTH, HEIGHT);
    glutCreateWindow("Tarnwick");
    GlSetup::applyFixedState();
    GlSetup::applyProjection(WIDTH, HEIGHT);

    Engine engine(argv[1]);
    GameState* initial = engine.getInitialState();
    Scene scene(initial);
    delete initial;

    std::vector<unsigned char> rgb(static_cast<size_t>(WIDTH) * HEIGHT * 3);
    for (int frame = 0; frame < frames; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        scene.render();
    }
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return writeRgbPng(argv[2], WIDTH, HEIGHT, rgb, true) ? 0 : 1;
}
