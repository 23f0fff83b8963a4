// Frame cost of the whole game picture, plain drawing against the drawing
// shortcuts (scene/DrawShortcuts: skipping what is out of view or behind a
// wall, compiled shapes, culled back faces, opaque objects unblended, shared
// state for runs of alike nodes), and against the floor of this picture: an
// empty 28 x 24 world (the player, one bot, one dot) drawn with the
// shortcuts, all in one run: every tick is drawn once each way, in rotating
// order, in the game's 800 x 600 window. For each level and route it prints
// the ratio of the median frame times (render, swap and glFinish), the
// frame against the empty world's, the tick rate each reaches against the
// nominal one, how many objects were skipped, what one frame asks of the
// renderer (vertices shaded, triangles submitted and fragments shaded, from
// its pipeline statistics), the CPU time of the drawing
// thread (vertices lit and triangles set up and binned) and of the
// renderer's filling threads (pixels), and where the frame goes, node kind by
// node kind: timed alone between glFinish calls (which inflates kinds of many
// small nodes), and as the CPU time, all threads' and the drawing thread's,
// less that of the frame drawn without them, and the fragments the frame
// shades less those of the frame without them.
//
//   cd data && xvfb-run -a bench_frame [--same] [--frames N] [--size WxH] [--pair PREFIX] [level files...]
//
// The levels default to every bundled l<number>.txt of the working folder;
// --size WxH draws in a window of that size (full screen: 1920x1080, on an X
// screen at least as big). Every tick is drawn at full detail and with detail
// following size as well, and the pixels that differ counted: the largest
// count over the route is printed as the detail bound, beside the bound the
// drawing shortcuts' test allows at 800 x 600. The same frames, the level's
// and the empty world's, are also timed with the shortcuts but every shape at
// full detail, interleaved with the rest, for what detail by size saves.
// --pair PREFIX saves the two
// frames of the tick where they differ most, as PREFIX-LEVEL-ROUTE-full.png
// and -reduced.png.
// Two routes: "walk" runs, turns and backs up from the start, mostly facing a
// wall; "across" steers the player to the level's middle and on to its far
// corner and back, so the camera looks over the whole level. With --same both
// sides draw with the shortcuts: the ratio then shows the noise. The player
// is invincible; a route ends early if it eats the last dot.
#define GL_GLEXT_PROTOTYPES
#include <GL/freeglut.h>
#include <GL/glext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Config.h"
#include "app/EngineInput.h"
#include "bench/FrameBenchArgs.h"
#include "tools/PngWriter.h"
#include "scene/CameraNode.h"
#include "scene/DinoNode.h"
#include "scene/DrawShortcuts.h"
#include "scene/GameWindow.h"
#include "scene/GlSetup.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "scene/Scene.h"
#include "app/Angles.h"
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

double cpuMsNow(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// The floor of the picture: what a level costs at the least.
const char* const EMPTY_WORLD =
    "LEVEL_WIDTH 28\n"
    "LEVEL_HEIGHT 24\n"
    "PLAYER_STARTING_ORIENTATION 14 4 N\n"
    "NPC_STARTING_ORIENTATION 14 20 S\n"
    "DOT 25 21\n";

// Times a camera child's drawing, finished, under its kind of node; forwards
// everything else, so the camera skips it as it would the child.
class TimedNode : public SceneNode {
public:
    TimedNode(SceneNode* inner, std::map<std::string, double>& totals)
        : SceneNode("timed"),
          inner(inner),
          totals(totals)
    {
    }
    void render() override
    {
        timed([this] { inner->render(); });
    }
    void advance() override { inner->advance(); }
    void placeLights() override
    {
        timed([this] { inner->placeLights(); });
    }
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

// One frame as the display callback draws it, finished by the renderer:
// its wall time and, less shaken by other programs, the CPU time of all the
// renderer's threads, and of this thread alone: the renderer turns vertices
// into binned triangles here and fills pixels on its own threads.
struct FrameTime {
    double ms;
    double cpuMs;
    double mainMs;
};

// With reduced false the shortcuts draw every shape at full detail, as
// they did before detail followed size.
FrameTime timeFrame(Scene& scene, bool shortcuts, bool reduced = true)
{
    scene.shortcuts().setAll(shortcuts);
    scene.shortcuts().detailBySize = shortcuts && reduced;
    const double cpuStart = cpuMsNow();
    const double mainStart = cpuMsNow(CLOCK_THREAD_CPUTIME_ID);
    const Clock::time_point start = Clock::now();
    scene.advance();
    GameWindow::draw(scene);
    glutSwapBuffers();
    glFinish();
    return {msSince(start), cpuMsNow() - cpuStart, cpuMsNow(CLOCK_THREAD_CPUTIME_ID) - mainStart};
}

// The window's size, which --size may change.
int windowWidth = 800;
int windowHeight = 600;

std::vector<unsigned char> readWindow()
{
    std::vector<unsigned char> rgb(static_cast<size_t>(windowWidth) * windowHeight * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, windowWidth, windowHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// The frames of the tick where full and reduced detail differ most.
struct DetailPair {
    int pixels = -1;
    std::vector<unsigned char> full;
    std::vector<unsigned char> reduced;
};

// How many pixels of this frame the reduced detail changes: the scene drawn
// at full detail and then as the game draws it, unmoved; kept in most if
// they differ more than any before.
int detailPixels(Scene& scene, DetailPair& most)
{
    scene.shortcuts().setAll(true);
    scene.shortcuts().detailBySize = false;
    GameWindow::draw(scene);
    std::vector<unsigned char> full = readWindow();
    scene.shortcuts().detailBySize = true;
    GameWindow::draw(scene);
    std::vector<unsigned char> reduced = readWindow();
    int differing = 0;
    for (size_t i = 0; i < full.size(); i += 3) {
        differing += (full[i] != reduced[i] || full[i + 1] != reduced[i + 1] || full[i + 2] != reduced[i + 2]) ? 1 : 0;
    }
    if (differing > most.pixels) {
        most.pixels = differing;
        most.full = std::move(full);
        most.reduced = std::move(reduced);
    }
    return differing;
}

struct Side {
    std::vector<double> frameMs;
    std::vector<double> cpuMs;
    std::vector<double> mainMs;
    std::vector<double> skipped;
    std::map<std::string, std::vector<double>> nodeMs;            // per kind, one total per timed frame
    std::map<std::string, std::vector<double>> withoutMs;         // per kind, CPU time of frames drawn without it
    std::map<std::string, std::vector<double>> withoutMainMs;     // the same, of the drawing thread alone
    std::map<std::string, std::vector<double>> withoutFragments;  // per kind, fragments of frames drawn without it

    void add(const FrameTime& time)
    {
        frameMs.push_back(time.ms);
        cpuMs.push_back(time.cpuMs);
        mainMs.push_back(time.mainMs);
    }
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

// What one frame asks of the renderer, counted by its pipeline statistics.
struct Census {
    static constexpr GLenum COUNTED[3] = {GL_VERTEX_SHADER_INVOCATIONS_ARB, GL_PRIMITIVES_SUBMITTED_ARB,
                                          GL_FRAGMENT_SHADER_INVOCATIONS_ARB};
    std::vector<double> counts[3];

    void take(Scene& scene, bool reduced = true)
    {
        GLuint queries[3];
        glGenQueries(3, queries);
        for (int i = 0; i < 3; ++i) {
            glBeginQuery(COUNTED[i], queries[i]);
        }
        timeFrame(scene, true, reduced);
        for (int i = 0; i < 3; ++i) {
            glEndQuery(COUNTED[i]);
            GLuint64 count = 0;
            glGetQueryObjectui64v(queries[i], GL_QUERY_RESULT, &count);
            counts[i].push_back(static_cast<double>(count));
        }
        glDeleteQueries(3, queries);
    }
};

// Draws the same world state once without each kind of node in turn.
void timeWithout(Scene& scene, Side& side, bool shortcuts)
{
    CameraNode* camera = scene.getCamera();
    const std::list<SceneNode*> all = camera->releaseChildren();
    std::vector<std::string> kinds;
    for (SceneNode* child : all) {
        if (std::find(kinds.begin(), kinds.end(), child->getID()) == kinds.end()) {
            kinds.push_back(child->getID());
        }
    }
    for (const std::string& kind : kinds) {
        for (SceneNode* child : all) {
            if (child->getID() != kind) {
                camera->addChild(child);
            }
        }
        const FrameTime time = timeFrame(scene, shortcuts);
        Census without;
        without.take(scene);
        side.withoutFragments[kind].push_back(without.counts[2][0]);
        side.withoutMs[kind].push_back(time.cpuMs);
        side.withoutMainMs[kind].push_back(time.mainMs);
        camera->releaseChildren();
    }
    for (SceneNode* child : all) {
        camera->addChild(child);
    }
}

// What leaving a kind out saves: the median of the whole frames less that of
// the frames drawn without it; 0 when the kind was never left out.
double savedWithout(const std::vector<double>& whole, const std::map<std::string, std::vector<double>>& without,
                    const std::string& kind)
{
    const auto found = without.find(kind);
    return found == without.end() ? 0.0 : median(whole) - median(found->second);
}

// The same frames with every shape at full detail, the level's and the
// empty world's, and what reducing the detail saves.
struct FullDetail {
    Side level;
    Side empty;
    Census census;
    Census emptyCensus;
};

void report(const char* level, const char* route, const Side& plain, const Side& fast, const Side& empty,
            const Census& census, const Census& emptyCensus, size_t objects, bool same,
            const std::vector<double>& detail, const FullDetail& full)
{
    const double a = median(plain.frameMs);
    const double b = median(fast.frameMs);
    const double e = median(empty.frameMs);
    std::vector<double> ratios;
    for (size_t i = 0; i < plain.frameMs.size() && i < fast.frameMs.size(); ++i) {
        ratios.push_back(fast.frameMs[i] / plain.frameMs[i]);
    }
    const double period = Config::framePeriodMS();
    const char* left = same ? "shortcuts" : "plain";
    std::printf(
        "%s %-6s %4zu frames: median %s %6.2f ms, shortcuts %6.2f ms, ratio %.3f "
        "(median of per-tick ratios %.3f)\n",
        level, route, plain.frameMs.size(), left, a, b, b / a, median(ratios));
    std::printf(
        "%s %-6s against the empty world: %6.2f ms, times %.2f; CPU time %.2f ms against %.2f, "
        "times %.2f\n",
        level, route, e, b / e, median(fast.cpuMs), median(empty.cpuMs), median(fast.cpuMs) / median(empty.cpuMs));
    std::printf(
        "%s %-6s detail bound: at most %.0f pixels of a frame differ from full detail (median %.0f, "
        "%zu ticks, %dx%d; the shortcuts' test allows 60 at 800x600)\n",
        level, route, detail.empty() ? 0.0 : *std::max_element(detail.begin(), detail.end()), median(detail),
        detail.size(), windowWidth, windowHeight);
    const double f = median(full.level.frameMs);
    const double fe = median(full.empty.frameMs);
    std::printf(
        "%s %-6s at full detail: %6.2f ms against the empty world's %.2f, times %.2f; %.0f vertices shaded "
        "against %.0f, %.0f triangles submitted against %.0f; reduced detail takes %.3f of its time\n",
        level, route, f, fe, f / fe, median(full.census.counts[0]), median(full.emptyCensus.counts[0]),
        median(full.census.counts[1]), median(full.emptyCensus.counts[1]), b / f);
    std::printf(
        "%s %-6s CPU time of the drawing thread: %.2f ms against %.2f; of the filling threads: %.2f against %.2f\n",
        level, route, median(fast.mainMs), median(empty.mainMs), median(fast.cpuMs) - median(fast.mainMs),
        median(empty.cpuMs) - median(empty.mainMs));
    std::printf(
        "%s %-6s a frame, median: %.0f vertices shaded against %.0f, %.0f triangles submitted against %.0f, "
        "%.0f fragments shaded against %.0f\n",
        level, route, median(census.counts[0]), median(emptyCensus.counts[0]), median(census.counts[1]),
        median(emptyCensus.counts[1]), median(census.counts[2]), median(emptyCensus.counts[2]));
    std::printf(
        "%s %-6s pace: %s %.2f, shortcuts %.2f, empty world %.2f of the nominal %.1f ticks/s; "
        "skipped objects median %.0f of %zu\n",
        level, route, left, period / (period + a), period / (period + b), period / (period + e), 1000.0 / period,
        median(fast.skipped), objects);
    std::printf(
        "%s %-6s per node kind, median ms per frame: glFinish around each node (%s / shortcuts), "
        "and the frame's CPU time less that of the frame without the kind (shortcuts): all threads, the "
        "drawing thread; its fragments shaded less those of the frame without it:\n",
        level, route, left);
    for (const auto& entry : plain.nodeMs) {
        const auto found = fast.nodeMs.find(entry.first);
        const double y = found == fast.nodeMs.end() ? 0.0 : median(found->second);
        const double z = savedWithout(fast.cpuMs, fast.withoutMs, entry.first);
        const double m = savedWithout(fast.mainMs, fast.withoutMainMs, entry.first);
        const double f = savedWithout(census.counts[2], fast.withoutFragments, entry.first);
        std::printf("    %-12s %7.3f %7.3f %7.3f %7.3f %8.0f\n", entry.first.c_str(), median(entry.second), y, z, m, f);
    }
}

// A world and the engine that moves it along one route.
struct World {
    explicit World(Engine* moving) : engine(moving)
    {
        engine->toggleInvincible();
        GameState* initial = engine->getInitialState();
        route = std::make_unique<AcrossRoute>(initial->getWorldWidth(), initial->getWorldHeight());
        scene = std::make_unique<Scene>(initial);
        delete initial;
    }
    // False once the game has ended.
    bool tick(bool across, int tick)
    {
        const EngineInput keys = across ? route->input(*scene->getPlayerNode()->getOrientation()) : walkInput(tick);
        if (engine->tick(keys) != TickResult::PLAYING) {
            return false;
        }
        GameState* current = engine->getCurrentState();
        scene->update(current);
        delete current;
        return true;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<AcrossRoute> route;
    std::unique_ptr<Scene> scene;
};

// Runs draw with the powerup lights off: a powerup's light stays on from its
// node's construction, and the empty world, which has none, shares this
// context with the level.
template <class Draw>
void unlitByTheLevel(Draw draw)
{
    GLboolean on[7];
    for (int i = 0; i < 7; ++i) {
        on[i] = glIsEnabled(GL_LIGHT1 + i);
        glDisable(GL_LIGHT1 + i);
    }
    draw();
    for (int i = 0; i < 7; ++i) {
        if (on[i] == GL_TRUE) {
            glEnable(GL_LIGHT1 + i);
        }
    }
}

Engine* emptyWorld()
{
    std::istringstream text(EMPTY_WORLD);
    return new Engine(LevelParser::parse(text, "empty world").release());
}

// Resizes the game's window and waits until the server has done it.
void resizeWindow(int width, int height)
{
    glutDisplayFunc([] {});
    glutReshapeWindow(width, height);
    for (int i = 0; i < 200 && (glutGet(GLUT_WINDOW_WIDTH) != width || glutGet(GLUT_WINDOW_HEIGHT) != height); ++i) {
        glutMainLoopEvent();
    }
    windowWidth = glutGet(GLUT_WINDOW_WIDTH);
    windowHeight = glutGet(GLUT_WINDOW_HEIGHT);
    glViewport(0, 0, windowWidth, windowHeight);
    GlSetup::applyProjection(windowWidth, windowHeight);
    std::printf("window %dx%d\n", windowWidth, windowHeight);
}

void run(char* level, bool across, int frames, bool same, const std::string& pairPrefix)
{
    World world(new Engine(level));
    World floor(emptyWorld());
    Scene& scene = *world.scene;
    const size_t objects = scene.getCamera()->getChildren().size();

    Side plain;
    Side fast;
    Side empty;
    Census census;
    Census emptyCensus;
    FullDetail full;
    std::vector<double> detail;
    DetailPair most;
    for (int tick = 0; tick < frames; ++tick) {
        if (!world.tick(across, tick) || !floor.tick(across, tick)) {
            break;
        }
        // Rotate which side goes first, so none always finds a warm cache.
        for (int i = 0; i < 5; ++i) {
            const int side = (i + tick) % 5;
            if (side == 0) {
                plain.add(timeFrame(scene, same));
            } else if (side == 1) {
                fast.add(timeFrame(scene, true));
                fast.skipped.push_back(scene.getCamera()->getSkippedCount());
            } else if (side == 2) {
                unlitByTheLevel([&] { empty.add(timeFrame(*floor.scene, true)); });
            } else if (side == 3) {
                full.level.add(timeFrame(scene, true, false));
            } else {
                unlitByTheLevel([&] { full.empty.add(timeFrame(*floor.scene, true, false)); });
            }
        }
        detail.push_back(detailPixels(scene, most));
        if (tick % 10 == 0) {
            timeNodes(scene, plain, same);
            timeNodes(scene, fast, true);
            timeWithout(scene, fast, true);
            census.take(scene);
            unlitByTheLevel([&] { emptyCensus.take(*floor.scene); });
            full.census.take(scene, false);
            unlitByTheLevel([&] { full.emptyCensus.take(*floor.scene, false); });
        }
    }
    if (plain.frameMs.empty()) {
        std::printf("%s %s: the game ended before the first frame\n", level, across ? "across" : "walk");
        return;
    }
    report(level, across ? "across" : "walk", plain, fast, empty, census, emptyCensus, objects, same, detail, full);
    if (!pairPrefix.empty() && most.pixels >= 0) {
        std::string stem = level;
        stem = stem.substr(0, stem.rfind('.'));
        stem = stem.substr(stem.rfind('/') + 1);
        const std::string path = pairPrefix + "-" + stem + "-" + (across ? "across" : "walk");
        writeRgbPng(path + "-full.png", windowWidth, windowHeight, most.full, true);
        writeRgbPng(path + "-reduced.png", windowWidth, windowHeight, most.reduced, true);
        std::printf("%s %s: the frames that differ most (%d pixels) saved as %s-full.png and -reduced.png\n", level,
                    across ? "across" : "walk", most.pixels, path.c_str());
    }
}
}  // namespace

int main(int argc, char** argv)
{
    FrameBenchArgs args;
    if (!args.parse(argc, argv)) {
        std::fprintf(stderr,
                     "usage: bench_frame [--same] [--frames N] [--size WxH] [--pair PREFIX] [level files...]\n");
        return 2;
    }
    GameWindow::open(argv[0]);
    windowWidth = GameWindow::width();
    windowHeight = GameWindow::height();
    if (args.width > 0) {
        resizeWindow(args.width, args.height);
    }
    for (char* level : args.levels) {
        run(level, false, args.frames, args.same, args.pairPrefix);
        run(level, true, args.frames, args.same, args.pairPrefix);
    }
    return 0;
}
