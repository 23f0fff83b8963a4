#pragma once

#include <memory>
#include <string>

#include "campaign/TickSchedule.h"
#include "replay/RunLog.h"

class GhostRun;
class Scene;

// The autopilot's winning run of a level shown behind the level select, as
// an arcade's attract mode: the run played by its own engine through the
// replay code, its world drawn as the game draws it, ticking with the clock.
// It touches nothing of the level in play.
class AttractDemo {
public:
    // Builds the run's engine and scene; the window's context must be current.
    AttractDemo(const std::string& levelPath, RunLog run, TickSchedule::Clock::time_point now);
    ~AttractDemo();

    AttractDemo(const AttractDemo&) = delete;
    AttractDemo& operator=(const AttractDemo&) = delete;

    // Runs the ticks due now; false once the run has ended.
    bool keepTime(TickSchedule::Clock::time_point now);
    TickSchedule::Clock::time_point nextDue() const { return schedule.nextDue(); }
    void drawFrame();
    long long tick() const;

private:
    std::unique_ptr<GhostRun> run;
    std::unique_ptr<Scene> scene;
    TickSchedule schedule;
};
