#pragma once

#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "replay/ReplayPlayer.h"
#include "replay/RunLog.h"
#include "app/Tuning.h"

class DinoState;

// A kept run played again beside a live game, one tick for each of the live
// game's: a second engine driven by ReplayPlayer, as tarnwick-replay drives
// it, that shares nothing with the live game. The frame rate is global
// tuning, so each of its ticks runs with the run's own tuning, from the
// start-up figures a replay starts with, and gives the live game's back
// after. Headless.
class GhostRun {
public:
    // The rate a replay starts at.
    static constexpr double START_RATE = 60.0;

    // Reads the level (ReadError when it cannot) and plays the run through
    // once, to learn when each dot fell; then stands at its start.
    GhostRun(const std::string& levelPath, RunLog run);

    // One tick of the run, or nothing once it has ended.
    void step();
    // The ghost's dinosaur, moved by step.
    const DinoState& player() const;
    long long tick() const { return replay.getTick(); }
    bool ended() const { return done; }
    // The ghost's own engine, for a scene that shows its whole world.
    Engine& getEngine() { return replay.getEngine(); }

    // The tick at which the run had eaten this many dots, or -1 when it never did.
    long long tickOfDots(int eaten) const;
    // "Ghost: 0.8 s ahead" from the ticks the live game and the run ate the
    // same count of dots at, in seconds at START_RATE.
    static std::string gapText(long long liveTick, long long ghostTick);

private:
    bool advance(ReplayPlayer& player, std::size_t& next, Tuning& tuning);

    RunLog run;
    std::ostringstream said;
    ReplayPlayer replay;
    std::size_t next = 0;
    Tuning tuning = Tuning::startUp();
    bool done = false;
    // Index k: the tick the run's k-th dot fell at.
    std::vector<long long> dotTicks;
};
