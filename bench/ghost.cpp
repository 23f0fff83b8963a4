// What the ghost costs a frame, as a share of the frame drawn without it.
// Each level is played by a winning run (its recorded one from tests/data/runs
// when there is one, else the autopilot's) with the same run's ghost a little
// behind the player, as a player who beats their best sees it, nearer the
// camera than the player and so larger. At ticks spread over the whole run
// the game's 800 x 600 frame is drawn three ways, in rotating order (render,
// glFinish): without a ghost, with the ghost, and with a reference ghost
// drawn as the player is drawn (lit by every light, in full detail), only
// see-through, which is what the ghost cost before it was drawn coarser.
// Prints, per level, the median frames and the ratios of the medians, and
// over all levels the median and the largest share.
//
//   cd data && xvfb-run -a bench_ghost [--frames N] [--behind TICKS] [level files...]
//
// --frames: frames drawn each way per level (600 unless given); --behind:
// how many ticks the ghost trails the player (30, half a second; 0 puts it
// exactly where the player is). The levels default to every bundled one.
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/KeyMap.h"
#include "bench/FrameBenchArgs.h"
#include "campaign/LevelSession.h"
#include "replay/AutopilotRoute.h"
#include "replay/GhostRun.h"
#include "replay/RunLog.h"
#include "scene/CameraNode.h"
#include "scene/DinoNode.h"
#include "scene/GameWindow.h"
#include "scene/GhostNode.h"
#include "scene/Scene.h"
#include "sim/DinoState.h"

namespace fs = std::filesystem;

namespace {
using Clock = std::chrono::steady_clock;

// The autopilot gives up on a level after this many ticks.
const long long AUTOPILOT_TICKS = 100000;

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The ghost as it would be drawn with nothing saved: the player's model, lit
// and in full detail, blended at the ghost's opacity with depth writes off.
class ReferenceGhost : public SceneNode {
public:
    explicit ReferenceGhost(const DinoState* state)
        : SceneNode("REFERENCE_GHOST"),
          dino(std::make_unique<DinoNode>("REFERENCE_GHOST_DINO", const_cast<DinoState*>(state)))
    {
    }
    void render() override
    {
        if (!shown) {
            return;
        }
        glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendColor(0.0f, 0.0f, 0.0f, GhostNode::OPACITY);
        glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
        glDepthMask(GL_FALSE);
        dino->render();
        glPopAttrib();
    }
    void advance() override { dino->advance(); }
    bool getBound(Bounds& bound) const override { return dino->getBound(bound); }
    bool isOpaque() const override { return false; }

    bool shown = false;

private:
    std::unique_ptr<DinoNode> dino;
};

// The same run, its keys and end later by `behind` ticks.
RunLog delayed(RunLog run, long long behind)
{
    for (RunLog::Event& event : run.events) {
        event.tick += behind;
    }
    if (run.endTick >= 0) {
        run.endTick += behind;
    }
    return run;
}

std::optional<RunLog> winningRun(const std::string& level, std::string& source)
{
    const fs::path recorded =
        fs::path(TARNWICK_SOURCE_DIR) / "tests/data/runs" / (fs::path(level).stem().string() + ".run.txt");
    if (fs::exists(recorded)) {
        RunLog run = RunLog::parseFile(recorded.string());
        if (run.levelHash == RunLog::hashOfFile(level)) {
            source = "recorded";
            return run;
        }
    }
    source = "autopilot";
    return AutopilotRoute::play(level, AUTOPILOT_TICKS);
}

enum Way { PLAIN, GHOST, REFERENCE, WAYS };

struct Times {
    std::vector<double> ms[WAYS];
};

// What drawing `with` adds to the frame, in per cent of the frame without.
double share(const std::vector<double>& with, const std::vector<double>& without)
{
    return (median(with) / median(without) - 1.0) * 100.0;
}

struct Shares {
    double ghost = 0.0;
    double reference = 0.0;
};

// Plays the level by the run and draws the sampled ticks each way; gives
// each ghost's share of the frame.
std::optional<Shares> measure(const std::string& level, int frames, long long behind)
{
    std::string source;
    const std::optional<RunLog> found = winningRun(level, source);
    if (!found) {
        std::printf("%s: no winning run\n", level.c_str());
        return std::nullopt;
    }
    const RunLog& run = *found;
    std::ostringstream said;
    LevelSession session(level, said);
    session.setGhost(std::make_unique<GhostRun>(level, delayed(run, behind)));
    GhostNode& ghost = *session.getGhostNode();
    auto* reference = new ReferenceGhost(&session.getGhost()->player());
    session.getScene().getCamera()->addChild(reference);

    const long long ticks = std::max(1LL, run.endTick - 1);
    const long long stride = std::max(1LL, ticks / frames);
    Times times;
    std::size_t next = 0;
    int drawn = 0;
    for (long long tick = 0; tick < ticks; ++tick) {
        while (next < run.events.size() && run.events[next].tick <= tick) {
            session.onKey(KeyMap::forAction(run.events[next].key), run.events[next].pressed);
            ++next;
        }
        if (session.tick() != TickResult::PLAYING) {
            break;
        }
        if (tick % stride != 0) {
            continue;
        }
        for (int pass = 0; pass < WAYS; ++pass) {
            const Way way = static_cast<Way>((pass + drawn) % WAYS);
            ghost.setShown(way == GHOST);
            reference->shown = way == REFERENCE;
            reference->advance();
            const Clock::time_point start = Clock::now();
            session.drawFrame();
            glFinish();
            times.ms[way].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        ++drawn;
    }
    const Shares shares{share(times.ms[GHOST], times.ms[PLAIN]), share(times.ms[REFERENCE], times.ms[PLAIN])};
    std::printf(
        "%-8s %-9s %4d frames each: %6.2f ms without a ghost, %6.2f with (%+5.1f %%), %6.2f with the "
        "reference (%+5.1f %%): the ghost costs %.2f of what the reference does\n",
        level.c_str(), source.c_str(), drawn, median(times.ms[PLAIN]), median(times.ms[GHOST]), shares.ghost,
        median(times.ms[REFERENCE]), shares.reference, shares.ghost / shares.reference);
    std::fflush(stdout);
    return shares;
}
}  // namespace

int main(int argc, char** argv)
{
    int frames = 600;
    long long behind = 30;
    std::vector<std::string> levels;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--behind") == 0 && i + 1 < argc) {
            behind = std::atoll(argv[++i]);
        } else {
            levels.emplace_back(argv[i]);
        }
    }
    if (frames < 1 || behind < 0) {
        std::fprintf(stderr, "usage: bench_ghost [--frames N] [--behind TICKS] [level files...]\n");
        return 2;
    }
    if (levels.empty()) {
        levels = FrameBenchArgs::bundledLevels(".");
    }
    GameWindow::open(argv[0]);
    std::vector<double> ghost;
    std::vector<double> reference;
    std::string worst;
    for (const std::string& level : levels) {
        const std::optional<Shares> shares = measure(level, frames, behind);
        if (shares) {
            if (ghost.empty() || shares->ghost > *std::max_element(ghost.begin(), ghost.end())) {
                worst = level;
            }
            ghost.push_back(shares->ghost);
            reference.push_back(shares->reference);
        }
    }
    if (ghost.empty()) {
        return 1;
    }
    std::printf(
        "%zu levels: the ghost costs a median %+.1f %% of a frame, at most %+.1f %% (%s); the reference a "
        "median %+.1f %%\n",
        ghost.size(), median(ghost), *std::max_element(ghost.begin(), ghost.end()), worst.c_str(), median(reference));
    return 0;
}
