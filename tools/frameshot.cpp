// Renders one frame of a level as the game shows it at start-up and saves it
// as a PNG: frameshot <level file> <output.png> [frames]
// Run it in the folder that holds the game's data files, under an X display.
// The frame is the last of `frames` drawn frames (default 30), so dots and
// powerups have moved as they would have; the world is not ticked.
#include <GL/glut.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Config.h"
#include "scene/GlSetup.h"
#include "scene/Scene.h"
#include "sim/Engine.h"
#include "sim/GameState.h"

namespace {
const int WIDTH = 800;
const int HEIGHT = 600;

bool writePng(const char* path, const std::vector<unsigned char>& rgb)
{
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::perror(path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::fprintf(stderr, "%s: cannot write the PNG\n", path);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, WIDTH, HEIGHT, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // OpenGL's rows run bottom up, PNG's top down.
    for (int row = HEIGHT - 1; row >= 0; --row) {
        png_write_row(png, const_cast<unsigned char*>(&rgb[static_cast<size_t>(row) * WIDTH * 3]));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}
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
    return writePng(argv[2], rgb) ? 0 : 1;
}
