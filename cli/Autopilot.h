#pragma once

#include <cstddef>
#include <vector>

#include "app/EngineInput.h"
#include "sim/DinoState.h"
#include "cli/Reachability.h"

class Engine;
class Level;

// Plays a level as a careful player would: heads for the nearest dot or
// powerup along the paths the checker's search finds, with the ground near
// each bot made dear so that the route bends away from it, and steers the
// dinosaur with the arrow keys alone: turning on the spot when the way lies
// well off its heading, walking when it lies ahead.
class Autopilot {
public:
    // Plans on the level's props as they stand; the level outlives it.
    explicit Autopilot(Level& level);

    // The arrow keys to hold for the next tick.
    EngineInput decide(const Engine& engine);

private:
    void plan(const Engine& engine);
    void markGoals();
    void weighBots(const Engine& engine);
    std::size_t aimFrom(std::size_t at) const;
    EngineInput escape(const Engine& engine);
    // Clearance to the nearest bot over the try, and where the player ends.
    double rollOut(const EngineInput& keys, PowerupEffect effect, double& endX, double& endY) const;
    // Whether bots are at the player's heels; if so, the unit direction
    // that leads away from them, the nearer ones counting more.
    bool fleeDirection(double& x, double& y) const;

    Level& level;
    Reachability grid;
    // Cost to go from each grid point to the nearest goal; negative for none.
    std::vector<double> cost;
    std::vector<double> danger;
    std::vector<std::size_t> goals;
    int ticksSincePlan = 0;
    int dotsAtPlan = -1;
};
