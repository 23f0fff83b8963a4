#pragma once

#include <array>
#include <list>
#include <vector>

#include "audio/Listener.h"
#include "sim/DinoState.h"

class Engine;

// What the sounds follow, read once per tick from the game.
struct SoundInput {
    int dotsLeft = 0;
    PowerupEffect effect = NO_EFFECT;
    double effectTicksLeft = 0.0;
    bool invincible = false;
    double frameRate = 0.0;                   // ticks per second
    double botTopSpeed = 0.0;                 // units a tick a bot covers at full pace
    std::vector<std::array<double, 3>> bots;  // each bot in the drawn frame
    Listener listener{{0.0, 1.0, -1.0}, {0.0, 0.0, 0.0}};

    // The engine's state now, the bots' live poses, the camera's ear.
    static SoundInput read(const Engine& engine, const std::list<DinoState*>& bots, const Listener& listener);
};
