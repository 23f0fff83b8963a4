// Time to the first frame: the game's start-up (window, GL state, level,
// scene, first frame drawn and swapped) against a bare GLUT program that
// opens the same window and swaps once. Each start is a fresh process, the
// two kinds alternating; the ratio of the medians is printed per level,
// with where the game's start-up went in its median run. A third kind also
// starts the game's sound as the game does, its first tick before the first
// frame: its median against the game's without, the two kinds interleaved.
//
//   cd data && xvfb-run -a bench_startup [--runs N] [level files...]
//
// The levels default to every bundled l<number>.txt of the working folder.
#include <GL/glut.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/Listener.h"
#include "audio/al/GameSound.h"
#include "bench/FrameBenchArgs.h"
#include "scene/GameWindow.h"
#include "sim/Engine.h"
#include "scene/GlSetup.h"
#include "scene/Scene.h"

namespace {
using Clock = std::chrono::steady_clock;

long long nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// The child's report: the moments its phases ended, on the shared clock.
char* gLevel = nullptr;
bool gSound = false;
GameSound* gSoundOut = nullptr;
Scene* gScene = nullptr;
long long gPhase[4] = {0, 0, 0, 0};  // window, level read and scene built (one step), first frame

void report()
{
    std::printf("%lld %lld %lld %lld\n", gPhase[0], gPhase[1], gPhase[2], gPhase[3]);
    std::fflush(stdout);
    std::_Exit(0);
}

void bareDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
    glFinish();
    gPhase[3] = nowUs();
    report();
}

void gameDisplay()
{
    gScene->advance();
    GameWindow::draw(*gScene);
    glutSwapBuffers();
    glFinish();
    gPhase[3] = nowUs();
    if (gSoundOut != nullptr) {
        gSoundOut->frameShown();
    }
    report();
}

void reshape(int width, int height)
{
    GlSetup::applyProjection(width, height);
}

// The child: opens the window and starts the level through the game's own
// path, and draws its first frame.
int child(bool game, char* program)
{
    int argc = 1;
    char* argv[] = {program, nullptr};
    GameWindow::open(argc, argv);
    gPhase[0] = nowUs();
    if (game) {
        glutReshapeFunc(reshape);
        glutDisplayFunc(gameDisplay);
        Engine* engine = new Engine(gLevel);
        gScene = GameWindow::start(*engine);
        if (gSound) {
            gSoundOut = new GameSound(*engine, true);
            gSoundOut->tick(Listener({0.0, 1.0, -1.0}, {0.0, 0.0, 0.0}));
        }
        gPhase[1] = gPhase[2] = nowUs();
    } else {
        glutDisplayFunc(bareDisplay);
        gPhase[1] = gPhase[2] = gPhase[0];
    }
    glutMainLoop();
    return 0;
}

// Starts one child and returns its phases, relative to the moment of the fork.
std::vector<double> startOne(const char* self, const char* kind, const char* level)
{
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const long long start = nowUs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        execl(self, self, kind, level, static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(fds[1]);
    char buffer[256] = {0};
    std::string text;
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer - 1)) > 0) {
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long phase[4] = {0, 0, 0, 0};
    // The game prints its own line ("Invincibility" never; the report is last).
    const size_t line = text.rfind('\n', text.size() > 1 ? text.size() - 2 : 0);
    const std::string last = line == std::string::npos ? text : text.substr(line + 1);
    if (std::sscanf(last.c_str(), "%lld %lld %lld %lld", &phase[0], &phase[1], &phase[2], &phase[3]) != 4) {
        std::fprintf(stderr, "bench_startup: a child reported nothing\n");
        std::exit(1);
    }
    std::vector<double> ms;
    for (long long p : phase) {
        ms.push_back((p - start) / 1000.0);
    }
    return ms;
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
    if (argc == 3 && std::strncmp(argv[1], "--child-", 8) == 0) {
        gLevel = argv[2];
        gSound = std::strcmp(argv[1], "--child-sound") == 0;
        return child(std::strcmp(argv[1], "--child-bare") != 0, argv[0]);
    }
    int runs = 15;
    std::vector<std::string> levels;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else {
            levels.push_back(argv[i]);
        }
    }
    if (levels.empty()) {
        levels = FrameBenchArgs::bundledLevels(".");
    }
    const std::string self = "/proc/self/exe";
    char path[4096] = {0};
    if (readlink(self.c_str(), path, sizeof path - 1) <= 0) {
        std::perror("readlink");
        return 1;
    }
    for (const std::string& level : levels) {
        std::vector<double> bare;
        std::vector<std::vector<double>> game;
        std::vector<double> sound;
        for (int run = 0; run < runs; ++run) {
            bare.push_back(startOne(path, "--child-bare", level.c_str())[3]);
            game.push_back(startOne(path, "--child-game", level.c_str()));
            sound.push_back(startOne(path, "--child-sound", level.c_str())[3]);
        }
        std::sort(game.begin(), game.end(), [](const auto& a, const auto& b) { return a[3] < b[3]; });
        const std::vector<double>& mid = game[game.size() / 2];
        const double bareMs = median(bare);
        std::printf("%s: first frame median, game %.1f ms, bare GLUT %.1f ms, ratio %.2f (%d runs each)\n",
                    level.c_str(), mid[3], bareMs, mid[3] / bareMs, runs);
        std::printf("%s: game's median run: window %.1f, level and scene %.1f, first frame %.1f ms\n", level.c_str(),
                    mid[0], mid[2] - mid[0], mid[3] - mid[2]);
        std::printf("%s: first frame median with sound %.1f ms, ratio to the game without %.3f\n", level.c_str(),
                    median(sound), median(sound) / mid[3]);
    }
    return 0;
}
