// Cost of the game's sound per tick: each tick of the world is drawn twice,
// once as a plain frame (render, swap, glFinish) and once with the sound's
// tick (reading the game, choosing what to play, handing it to OpenAL) in
// the same timed span, in alternating order. For each level it prints the
// ratio of the median frame times, and the sound tick's own median.
//
//   cd data && xvfb-run -a bench_sound [--frames N] [level files...]
//
// OpenAL mixes into its null device unless ALSOFT_DRIVERS says otherwise, so
// a machine without a sound card measures the whole path too. The player
// walks in wide circles, invincible, with the bots after it.
#include <GL/glut.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "app/EngineInput.h"
#include "bench/FrameBenchArgs.h"
#include "audio/Listener.h"
#include "audio/al/GameSound.h"
#include "scene/CameraNode.h"
#include "scene/GameWindow.h"
#include "scene/Scene.h"
#include "sim/Engine.h"
#include "sim/GameState.h"

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// One frame as the display callback draws it; with `sound`, the timer's
// sound tick first.
double timeFrame(Scene& scene, GameSound* sound, double& soundMs)
{
    const Clock::time_point start = Clock::now();
    if (sound != nullptr) {
        std::array<double, 3> eye;
        std::array<double, 3> centre;
        scene.getCamera()->viewPoints(eye, centre);
        sound->tick(Listener(eye, centre));
        soundMs = msSince(start);
    }
    scene.advance();
    GameWindow::draw(scene);
    glutSwapBuffers();
    glFinish();
    return msSince(start);
}

void run(char* level, int frames)
{
    Engine engine(level);
    engine.toggleInvincible();
    GameState* initial = engine.getInitialState();
    Scene scene(initial);
    delete initial;
    GameSound sound(engine, true);
    double unused = 0.0;
    timeFrame(scene, &sound, unused);
    sound.frameShown();
    while (!sound.ready()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    timeFrame(scene, &sound, unused);
    if (!sound.hasDevice()) {
        std::printf("%s: no sound device opened; nothing to measure\n", level);
        return;
    }
    std::vector<double> plain;
    std::vector<double> withSound;
    std::vector<double> soundOnly;
    for (int tick = 0; tick < frames; ++tick) {
        EngineInput keys;
        keys.setPlayerMovingForward(true);
        keys.setPlayerTurningRight(tick % 3 == 0);
        if (engine.tick(keys) != TickResult::PLAYING) {
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (i == tick % 2) {
                double soundMs = 0.0;
                withSound.push_back(timeFrame(scene, &sound, soundMs));
                soundOnly.push_back(soundMs);
            } else {
                plain.push_back(timeFrame(scene, nullptr, unused));
            }
        }
    }
    if (plain.empty()) {
        std::printf("%s: the game ended before the first frame\n", level);
        return;
    }
    std::vector<double> ratios;
    for (size_t i = 0; i < plain.size() && i < withSound.size(); ++i) {
        ratios.push_back(withSound[i] / plain[i]);
    }
    const double a = median(plain);
    const double b = median(withSound);
    std::printf(
        "%s %4zu frames: median plain %6.3f ms, with sound %6.3f ms, ratio %.4f "
        "(median of per-tick ratios %.4f); sound tick median %.4f ms (%.2f%% of a plain frame)\n",
        level, plain.size(), a, b, b / a, median(ratios), median(soundOnly), 100.0 * median(soundOnly) / a);
}
}  // namespace

int main(int argc, char** argv)
{
    FrameBenchArgs args;
    if (!args.parse(argc, argv) || args.same) {
        std::fprintf(stderr, "usage: bench_sound [--frames N] [level files...]\n");
        return 2;
    }
    setenv("ALSOFT_DRIVERS", "null", 0);
    GameWindow::open(argv[0]);
    for (char* level : args.levels) {
        run(level, args.frames);
    }
    return 0;
}
