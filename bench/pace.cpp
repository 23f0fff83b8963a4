// How well the world keeps time: ticks per wall-clock second, as a share of
// the nominal 60, for every level, played by the campaign's own mode (ticks
// follow the clock) beside the single-level game's tick chain (a tick armed
// a period after each frame is shown), alternating level by level.
//
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1920x1080x24" bench_pace
//       [--seconds S] [--full-screen] [--data DIR] [LEVEL...]
//
// Each measurement is a process of its own (this program again), so the
// two kinds start alike: a fresh window, the level loaded, the player
// invincible and standing, sound off.
#include <GL/freeglut.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Config.h"
#include "app/EngineInput.h"
#include "app/TickChain.h"
#include "campaign/CampaignMode.h"
#include "scene/GameWindow.h"
#include "scene/GlSetup.h"
#include "scene/Scene.h"
#include "sim/Engine.h"
#include "sim/GameState.h"

namespace fs = std::filesystem;

namespace {
using Clock = std::chrono::steady_clock;

double gSeconds = 10.0;
Clock::time_point gStart;
long gTicks = 0;

// --- The single-level game's chain ---
Engine* gEngine = nullptr;
Scene* gScene = nullptr;
EngineInput gInput;
void chainTick(int value);
TickChain gChain([](int periodMS) { glutTimerFunc(static_cast<unsigned int>(periodMS), chainTick, 0); });

void finish(long ticks)
{
    const double seconds = std::chrono::duration<double>(Clock::now() - gStart).count();
    std::printf("TICKS %ld SECONDS %.3f\n", ticks, seconds);
    std::fflush(stdout);
    std::_Exit(0);
}

void chainDisplay()
{
    if (gChain.paused()) {
        return;
    }
    gScene->advance();
    GameWindow::draw(*gScene);
    glutSwapBuffers();
    gChain.frameShown();
}

void chainTick(int value)
{
    (void)value;
    gChain.fired();
    if (gTicks == 0) {
        gStart = Clock::now();
    }
    gEngine->tick(gInput);
    GameState* state = gEngine->getCurrentState();
    gScene->update(state);
    delete state;
    ++gTicks;
    if (std::chrono::duration<double>(Clock::now() - gStart).count() >= gSeconds) {
        finish(gTicks - 1);
    }
    glutPostRedisplay();
}

// --- The campaign's mode ---
CampaignMode* gMode = nullptr;
void modeTimer(int value);
void modeDisplay()
{
    gMode->display();
}
void modeReshape(int width, int height)
{
    gMode->reshape(width, height);
}
void modeTimer(int value)
{
    gMode->timer(value);
}
void modeEnd(int value)
{
    (void)value;
    finish(gMode->getFlow().elapsedMs() * 60 / 1000);
}

void reshape(int width, int height)
{
    GlSetup::applyProjection(width, height);
}

int measure(const std::string& kind, const std::string& level, bool fullScreen)
{
    char name[] = "bench_pace";
    char* argv[] = {name, nullptr};
    int argc = 1;
    GameWindow::open(argc, argv);
    if (fullScreen) {
        glutFullScreen();
    }
    if (kind == "chain") {
        glutReshapeFunc(reshape);
        glutDisplayFunc(chainDisplay);
        gEngine = new Engine(const_cast<char*>(level.c_str()));
        gScene = GameWindow::start(*gEngine);
        gEngine->toggleInvincible();
        gChain.start();
        glutMainLoop();
        return 0;
    }
    const fs::path list = fs::temp_directory_path() / ("bench_pace_" + std::to_string(getpid()) + ".txt");
    std::ofstream(list) << fs::absolute(level).string() << "\n";
    gMode = new CampaignMode([](unsigned int delayMS, int value) { glutTimerFunc(delayMS, modeTimer, value); },
                             std::cout, std::cerr);
    gMode->readList(list.string());
    fs::remove(list);
    glutReshapeFunc(modeReshape);
    glutDisplayFunc(modeDisplay);
    gMode->start();
    // Enter on the level select, Space on the card: the level plays.
    gMode->keyboard(13);
    gMode->keyboard(' ');
    gMode->keyboard('i');
    gStart = Clock::now();
    glutTimerFunc(static_cast<unsigned int>(gSeconds * 1000.0), modeEnd, 0);
    glutMainLoop();
    return 0;
}

// Ticks per second of one measurement in a process of its own, or -1.
double runOne(const std::string& kind, const std::string& level, bool fullScreen)
{
    std::ostringstream command;
    command << "'" << fs::read_symlink("/proc/self/exe").string() << "' --measure " << kind << " --seconds " << gSeconds
            << (fullScreen ? " --full-screen" : "") << " '" << level << "' 2>/dev/null";
    FILE* pipe = popen(command.str().c_str(), "r");
    if (pipe == nullptr) {
        return -1.0;
    }
    char line[256];
    double rate = -1.0;
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        long ticks = 0;
        double seconds = 0.0;
        if (std::sscanf(line, "TICKS %ld SECONDS %lf", &ticks, &seconds) == 2 && seconds > 0.0) {
            rate = static_cast<double>(ticks) / seconds;
        }
    }
    pclose(pipe);
    return rate;
}
}  // namespace

int main(int argc, char** argv)
{
    std::string measureKind;
    std::string dataDir = TARNWICK_DATA_DIR;
    bool fullScreen = false;
    std::vector<std::string> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--measure" && i + 1 < argc) {
            measureKind = argv[++i];
        } else if (arg == "--seconds" && i + 1 < argc) {
            gSeconds = std::atof(argv[++i]);
        } else if (arg == "--full-screen") {
            fullScreen = true;
        } else if (arg == "--data" && i + 1 < argc) {
            dataDir = argv[++i];
        } else {
            levels.push_back(arg);
        }
    }
    // The campaign's progress goes to a scratch folder, and nothing sounds.
    setenv("TARNWICK_SOUND", "0", 1);
    if (!measureKind.empty()) {
        return measure(measureKind, levels.at(0), fullScreen);
    }
    const fs::path scratch = fs::temp_directory_path() / ("bench_pace_home_" + std::to_string(getpid()));
    fs::create_directories(scratch);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
    if (chdir(dataDir.c_str()) != 0) {
        std::perror(dataDir.c_str());
        return 1;
    }
    if (levels.empty()) {
        for (int n = 1; n <= 12; ++n) {
            levels.push_back("l" + std::to_string(n) + ".txt");
        }
    }
    std::printf("ticks a second as a share of the nominal 60, over %.0f s%s\n", gSeconds,
                fullScreen ? ", full screen" : ", 800 x 600");
    std::printf("%-10s %8s %10s\n", "level", "chain", "campaign");
    for (const std::string& level : levels) {
        const double chain = runOne("chain", level, fullScreen);
        const double campaign = runOne("campaign", level, fullScreen);
        std::printf("%-10s %8.3f %10.3f\n", level.c_str(), chain / 60.0, campaign / 60.0);
        std::fflush(stdout);
    }
    fs::remove_all(scratch);
    return 0;
}
