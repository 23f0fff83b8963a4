// Frame timing of the whole game picture: builds the engine and the scene for
// a level in the game's 800 x 600 window, drives the player with a fixed
// script of held arrow keys, and reports the time to the first drawn frame,
// the median time to draw a frame (render, swap and glFinish) and the tick
// rate the timer chain reaches with it: 1000 / (frame period + frame time).
//
//   cd data && xvfb-run -a bench_frame l1.txt [frames]
//
// The player is invincible, so no bot ends the run; the run stops early if
// the script eats the last dot.
#include <GL/glut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/Config.h"
#include "app/EngineInput.h"
#include "scene/GlSetup.h"
#include "scene/Scene.h"
#include "sim/Engine.h"
#include "sim/GameState.h"

namespace {
using Clock = std::chrono::steady_clock;

const int WIDTH = 800;
const int HEIGHT = 600;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One frame as the display callback draws it, finished on the GPU.
void drawFrame(Scene& scene)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    scene.render();
    glutSwapBuffers();
    glFinish();
}

// The held keys at a tick: a loop of running, turning both ways and backing up.
EngineInput scriptedInput(int tick)
{
    EngineInput input;
    const int phase = tick % 240;
    input.setPlayerMovingForward(phase < 200);
    input.setPlayerMovingBackward(phase >= 200);
    input.setPlayerTurningLeft(phase >= 60 && phase < 90);
    input.setPlayerTurningRight(phase >= 140 && phase < 185);
    return input;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: bench_frame <level file> [frames]\n");
        return 2;
    }
    const int frames = argc == 3 ? std::atoi(argv[2]) : 600;
    if (frames < 1) {
        std::fprintf(stderr, "bench_frame: frames must be at least 1\n");
        return 2;
    }
    const Clock::time_point start = Clock::now();
    int glutArgc = 1;
    glutInit(&glutArgc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(WIDTH, HEIGHT);
    glutCreateWindow("Tarnwick");
    GlSetup::applyFixedState();
    GlSetup::applyProjection(WIDTH, HEIGHT);

    Engine engine(argv[1]);
    engine.toggleInvincible();
    GameState* initial = engine.getInitialState();
    Scene scene(initial);
    delete initial;
    drawFrame(scene);
    const double firstFrameMs = msSince(start);

    std::vector<double> frameMs;
    std::vector<double> tickMs;
    for (int tick = 0; tick < frames; ++tick) {
        Clock::time_point tickStart = Clock::now();
        const TickResult result = engine.tick(scriptedInput(tick));
        GameState* current = engine.getCurrentState();
        scene.update(current);
        delete current;
        tickMs.push_back(msSince(tickStart));
        if (result != TickResult::PLAYING) {
            break;
        }
        Clock::time_point frameStart = Clock::now();
        drawFrame(scene);
        frameMs.push_back(msSince(frameStart));
    }
    if (frameMs.empty()) {
        std::fprintf(stderr, "bench_frame: the game ended before a second frame\n");
        return 1;
    }

    const double frame = median(frameMs);
    const int period = Config::framePeriodMS();
    std::printf("%s: %zu frames, first frame %.1f ms after start, median frame %.2f ms "
                "(render, swap, glFinish), median tick %.3f ms\n",
                argv[1], frameMs.size(), firstFrameMs, frame, median(tickMs));
    std::printf("%s: tick rate %.1f per second (1000 / (%d + %.2f)); nominal %.1f (1000 / %d)\n",
                argv[1], 1000.0 / (period + frame), period, frame, 1000.0 / period, period);
    return 0;
}
