// What the ghost costs a frame: a level played by its recorded run with the
// run's ghost beside the player, every tick drawn twice, ghost shown and
// hidden in turn (render, glFinish), in the game's 800 x 600 window. Prints
// the median frame with and without it and their ratio.
//
//   cd data && xvfb-run -a bench_ghost [LEVEL RUN]
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/KeyMap.h"
#include "campaign/LevelSession.h"
#include "replay/GhostRun.h"
#include "replay/RunLog.h"
#include "scene/GameWindow.h"
#include "scene/GhostNode.h"

namespace {
using Clock = std::chrono::steady_clock;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}
}  // namespace

int main(int argc, char** argv)
{
    const std::string level = argc > 2 ? argv[1] : "l1.txt";
    const std::string runPath = argc > 2 ? argv[2] : TARNWICK_SOURCE_DIR "/tests/data/runs/l1.run.txt";
    GameWindow::open(argv[0]);
    const RunLog run = RunLog::parseFile(runPath);
    std::ostringstream said;
    LevelSession session(level, said);
    session.setGhost(std::make_unique<GhostRun>(level, run));
    GhostNode& ghost = *session.getGhostNode();
    std::vector<double> with;
    std::vector<double> without;
    std::size_t next = 0;
    for (long long tick = 0; tick < run.endTick - 1; ++tick) {
        while (next < run.events.size() && run.events[next].tick <= tick) {
            session.onKey(KeyMap::forAction(run.events[next].key), run.events[next].pressed);
            ++next;
        }
        session.tick();
        for (int pass = 0; pass < 2; ++pass) {
            const bool shown = (pass + tick) % 2 == 0;
            ghost.setShown(shown);
            const Clock::time_point start = Clock::now();
            session.drawFrame();
            glFinish();
            (shown ? with : without).push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    const double a = median(with);
    const double b = median(without);
    std::printf("%s: %zu frames each, median %.3f ms with the ghost, %.3f ms without: %+.1f %%\n", level.c_str(),
                with.size(), a, b, (a / b - 1.0) * 100.0);
    return 0;
}
