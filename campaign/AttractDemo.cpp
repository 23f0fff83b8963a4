/*
 * Replays a route in an engine of its own: keepTime turns clock time into due ticks and steps run
 * and scene in pairs, and drawFrame shows where they stand.
 */
#include "campaign/AttractDemo.h"

#include <utility>

#include "replay/GhostRun.h"
#include "scene/GameWindow.h"
#include "scene/Scene.h"

AttractDemo::AttractDemo(const std::string& levelPath, RunLog route, TickSchedule::Clock::time_point now)
    : run(std::make_unique<GhostRun>(levelPath, std::move(route)))
{
    scene.reset(GameWindow::start(run->getEngine()));
    schedule.start(now, GhostRun::START_RATE);
}

AttractDemo::~AttractDemo() = default;

bool AttractDemo::keepTime(TickSchedule::Clock::time_point now)
{
    const int due = schedule.takeDue(now);
    // The end is tested before each step, so ticks still due after it are dropped.
    for (int i = 0; i < due && !run->ended(); ++i) {
        run->step();
        scene->step();
    }
    return !run->ended();
}

void AttractDemo::drawFrame()
{
    scene->advancePoses();
    GameWindow::draw(*scene);
}

long long AttractDemo::tick() const
{
    return run->tick();
}
