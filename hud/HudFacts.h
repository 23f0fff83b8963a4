#pragma once

#include <string>
#include <vector>

#include "sim/DinoState.h"

class Engine;

// What the heads-up display tells the player, read from the game with no
// drawing, so it can be checked headless.
class HudFacts {
public:
    // One line of text; the effect's line also gets a bar of its time left.
    struct Line {
        std::string text;
        bool isEffect = false;
    };

    // The engine's dots, effect and invincibility; `dotsTotal` is the level's
    // count at the start, `ticksPerSecond` what the game achieves.
    static HudFacts read(const Engine& engine, int dotsTotal, int ticksPerSecond, bool soundOn);

    // The lines in display order: dots, then the effect, invincibility and
    // sound off when they apply, then the rates, then the ghost when it has a gap.
    std::vector<Line> lines() const;

    int dotsLeft = 0;
    int dotsTotal = 0;
    PowerupEffect effect = NO_EFFECT;
    double effectSecondsLeft = 0.0;  // seconds at the frame-rate setting
    double effectShare = 0.0;        // share of the effect's duration still to run, 0 to 1
    bool invincible = false;
    bool soundOn = true;
    double frameRate = 0.0;  // the setting, ticks per second
    int ticksPerSecond = 0;  // achieved over the last second
    std::string ghost;       // how far ahead of the ghost, or ""
};
