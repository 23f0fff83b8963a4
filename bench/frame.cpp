// Frame cost of the whole game picture, plain drawing against the drawing
// shortcuts (scene/DrawShortcuts: skipping what is out of view or behind a
// wall, compiled shapes, culled back faces, opaque objects unblended), both
// in one run: every tick of the world is drawn once each way, in
// alternating order, in the game's 800 x 600 window. For each level and route
// it prints the ratio of the median frame times (render, swap and glFinish),
// the tick rate each reaches against the nominal one, how many objects were
// skipped, and where the frame goes, node kind by node kind.
//
//   cd data && xvfb-run -a bench_frame [--same] [--frames N] [level files...]
//
// The levels default to the bundled l1.txt, l2.txt and l3.txt of the working
// folder. Two routes: "walk" runs, turns and backs up from the start, mostly
// facing a wall; "across" steers the player to the level's middle and on to
// its far corner and back, so the camera looks over the whole level. With
// --same both sides draw with the shortcuts: the ratio then shows the noise.
// The player is invincible; a route ends early if it eats the last dot.
#include <GL/glut.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/Config.h"
#include "app/EngineInput.h"
#include "bench/FrameBenchArgs.h"
#include "scene/CameraNode.h"
#include "scene/DinoNode.h"
#include "scene/DrawShortcuts.h"
#include "scene/GameWindow.h"
#include "scene/Scene.h"
#include "sim/Angles.h"
#include "sim/Engine.h"
#include "sim/GameState.h"
#include "sim/Orientation.h"

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Times a camera child's drawing, finished, under its kind of node; forwards
// everything else, so the camera skips it as it would the child.
class TimedNode : public SceneNode {
public:
    TimedNode(SceneNode* inner, std::map<std::string, double>& totals)
        : SceneNode("timed"), inner(inner), totals(totals)
    {
    }
    void render() override { timed([this] { inner->render(); }); }
    void advance() override { inner->advance(); }
    void placeLights() override { timed([this] { inner->placeLights(); }); }
    bool getBound(Bounds& bound) const override { return inner->getBound(bound); }
    SceneNode* unwrap() const { return inner; }

private:
    template <class F>
    void timed(F draw)
    {
        glFinish();
        const Clock::time_point start = Clock::now();
        draw();
        glFinish();
        totals[inner->getID()] += msSince(start);
    }
    SceneNode* inner;
    std::map<std::string, double>& totals;
};

// The held keys of the "walk" route at a tick.
EngineInput walkInput(int tick)
{
    EngineInput input;
    const int phase = tick % 240;
    input.setPlayerMovingForward(phase < 200);
    input.setPlayerMovingBackward(phase >= 200);
    input.setPlayerTurningLeft(phase >= 60 && phase < 90);
    input.setPlayerTurningRight(phase >= 140 && phase < 185);
    return input;
}

// The "across" route: heads for the middle, the far corner, the middle and
// the near corner in turn, turning (a left turn lowers the heading) and
// walking once roughly facing the next one.
class AcrossRoute {
public:
    AcrossRoute(double width, double height)
        : points{{width / 2, height / 2}, {width - 2.5, height - 2.5}, {width / 2, height / 2}, {2.5, 2.5}}
    {
    }
    EngineInput input(const Orientation& pose)
    {
        EngineInput keys;
        double dx = points[next][0] - pose.getX();
        double dy = points[next][1] - pose.getY();
        if (std::hypot(dx, dy) < 1.5 || ++ticksOnLeg > 900) {
            next = (next + 1) % 4;
            ticksOnLeg = 0;
            dx = points[next][0] - pose.getX();
            dy = points[next][1] - pose.getY();
        }
        double turn = std::atan2(dy, dx) - pose.getAngle();
        turn = std::remainder(turn, 2.0 * PI);
        keys.setPlayerTurningRight(turn > 0.1);
        keys.setPlayerTurningLeft(turn < -0.1);
        keys.setPlayerMovingForward(std::fabs(turn) < 0.8);
        return keys;
    }

private:
    double points[4][2];
    int next = 0;
    int ticksOnLeg = 0;
};

// One frame as the display callback draws it, finished by the renderer.
double timeFrame(Scene& scene, bool shortcuts)
{
    DrawShortcuts::setAll(shortcuts);
    const Clock::time_point start = Clock::now();
    scene.advance();
    GameWindow::draw(scene);
    glutSwapBuffers();
    glFinish();
    return msSince(start);
}

struct Side {
    std::vector<double> frameMs;
    std::vector<double> skipped;
    std::map<std::string, std::vector<double>> nodeMs;  // per kind, one total per timed frame
};

// Draws the same world state with per-node timing on one side.
void timeNodes(Scene& scene, Side& side, bool shortcuts)
{
    CameraNode* camera = scene.getCamera();
    std::map<std::string, double> totals;
    for (SceneNode* child : camera->releaseChildren()) {
        camera->addChild(new TimedNode(child, totals));
        totals[child->getID()] = 0.0;
    }
    timeFrame(scene, shortcuts);
    for (SceneNode* proxy : camera->releaseChildren()) {
        camera->addChild(static_cast<TimedNode*>(proxy)->unwrap());
        delete proxy;
    }
    for (const auto& entry : totals) {
        side.nodeMs[entry.first].push_back(entry.second);
    }
}

void report(const char* level, const char* route, const Side& plain, const Side& fast, size_t objects,
            bool same)
{
    const double a = median(plain.frameMs);
    const double b = median(fast.frameMs);
    std::vector<double> ratios;
    for (size_t i = 0; i < plain.frameMs.size() && i < fast.frameMs.size(); ++i) {
        ratios.push_back(fast.frameMs[i] / plain.frameMs[i]);
    }
    const double period = Config::framePeriodMS();
    const char* left = same ? "shortcuts" : "plain";
    std::printf("%s %-6s %4zu frames: median %s %6.2f ms, shortcuts %6.2f ms, ratio %.3f "
                "(median of per-tick ratios %.3f)\n",
                level, route, plain.frameMs.size(), left, a, b, b / a, median(ratios));
    std::printf("%s %-6s pace: %s %.2f, shortcuts %.2f of the nominal %.1f ticks/s; "
                "skipped objects median %.0f of %zu\n",
                level, route, left, period / (period + a), period / (period + b), 1000.0 / period,
                median(fast.skipped), objects);
    std::printf("%s %-6s per node kind, median ms per frame, glFinish around each node (%s / shortcuts):\n",
                level, route, left);
    for (const auto& entry : plain.nodeMs) {
        const auto found = fast.nodeMs.find(entry.first);
        const double y = found == fast.nodeMs.end() ? 0.0 : median(found->second);
        std::printf("    %-12s %7.3f %7.3f\n", entry.first.c_str(), median(entry.second), y);
    }
}

void run(char* level, bool across, int frames, bool same)
{
    Engine engine(level);
    engine.toggleInvincible();
    GameState* initial = engine.getInitialState();
    AcrossRoute route(initial->getWorldWidth(), initial->getWorldHeight());
    Scene scene(initial);
    delete initial;
    const size_t objects = scene.getCamera()->getChildren().size();

    Side plain;
    Side fast;
    for (int tick = 0; tick < frames; ++tick) {
        const EngineInput keys = across ? route.input(*scene.getPlayerNode()->getOrientation()) : walkInput(tick);
        if (engine.tick(keys) != TickResult::PLAYING) {
            break;
        }
        GameState* current = engine.getCurrentState();
        scene.update(current);
        delete current;
        // Alternate which side goes first, so neither always finds a warm cache.
        for (int i = 0; i < 2; ++i) {
            const bool shortcutSide = (i == tick % 2);
            if (shortcutSide) {
                fast.frameMs.push_back(timeFrame(scene, true));
                fast.skipped.push_back(scene.getCamera()->getSkippedCount());
            } else {
                plain.frameMs.push_back(timeFrame(scene, same));
            }
        }
        if (tick % 10 == 0) {
            timeNodes(scene, plain, same);
            timeNodes(scene, fast, true);
        }
    }
    DrawShortcuts::setAll(true);
    if (plain.frameMs.empty()) {
        std::printf("%s %s: the game ended before the first frame\n", level, across ? "across" : "walk");
        return;
    }
    report(level, across ? "across" : "walk", plain, fast, objects, same);
}
}  // namespace

int main(int argc, char** argv)
{
    FrameBenchArgs args;
    if (!args.parse(argc, argv)) {
        std::fprintf(stderr, "usage: bench_frame [--same] [--frames N] [level files...]\n");
        return 2;
    }
    GameWindow::open(argv[0]);
    for (char* level : args.levels) {
        run(level, false, args.frames, args.same);
        run(level, true, args.frames, args.same);
    }
    return 0;
}
