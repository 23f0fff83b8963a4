#pragma once

#include "hud/HudFacts.h"
#include "hud/TickMeter.h"

class Engine;

// The heads-up display's switch and the figures it needs beyond the
// engine's: the level's dot count at the start and the ticks achieved.
// Hidden unless started shown or toggled.
class Hud {
public:
    // Set to 1, the game starts with the display shown.
    static const char* const ENVIRONMENT_VARIABLE;

    // Takes the level's dot count from the engine before its first tick,
    // and shows the display when the environment asks for it.
    void start(const Engine& engine);
    // Takes the next level's dot count, shown or hidden as it was.
    void follow(const Engine& engine);
    void toggle() { isShown = !isShown; }
    bool shown() const { return isShown; }

    // A tick ran now.
    void ticked(TickMeter::Clock::time_point now) { meter.tick(now); }
    HudFacts facts(const Engine& engine, TickMeter::Clock::time_point now, bool soundOn) const;

private:
    TickMeter meter;
    int dotsTotal = 0;
    bool isShown = false;
};
