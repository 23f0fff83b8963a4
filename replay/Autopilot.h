#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "app/EngineInput.h"
#include "sim/DinoState.h"
#include "check/Reachability.h"

class Engine;
class Level;

// Plays a level as a careful player would: heads for the nearest dot or
// powerup along the paths the checker's search finds, with the ground near
// each bot made dear so that the route bends away from it, and steers the
// dinosaur with the arrow keys alone: turning on the spot when the way lies
// well off its heading, walking when it lies ahead.
class Autopilot {
public:
    // How well it plays. The defaults are its best; a shorter look-ahead sees
    // a bot's cut across its path later, a reaction delay acts on what it saw
    // that many ticks before, as a slower player does.
    struct Settings {
        // Ticks each way of holding the keys is tried ahead when bots are near.
        int lookAhead = 30;
        // Ticks between seeing the world and pressing the keys.
        int reactionDelay = 0;
    };
    static constexpr int MAX_LOOK_AHEAD = 600;
    static constexpr int MAX_REACTION_DELAY = 600;

    // Plans on the level's props as they stand; the level outlives it.
    explicit Autopilot(Level& level);
    Autopilot(Level& level, Settings settings);

    // The arrow keys to hold for the next tick.
    EngineInput decide(const Engine& engine);

private:
    EngineInput judge(const Engine& engine);
    void plan(const Engine& engine);
    // Dots and powerups still to take.
    int leftToTake(const Engine& engine) const;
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
    Settings settings;
    Reachability grid;
    // Keys judged but not yet pressed, oldest first.
    std::deque<EngineInput> pending;
    // Cost to go from each grid point to the nearest goal; negative for none.
    std::vector<double> cost;
    std::vector<double> danger;
    std::vector<std::size_t> goals;
    int ticksSincePlan = 0;
    int leftAtPlan = -1;
};
