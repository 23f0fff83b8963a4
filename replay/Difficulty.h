#pragma once

#include <string>
#include <vector>

#include "replay/Autopilot.h"

// How hard a level is, as the autopilot finds it: it plays the level at its
// best and at each weaker setting of a fixed ladder. The figures are the
// ticks its best game takes to win, the closest a bot came in that game, how
// many of the weaker settings still win, and one score that orders levels by
// all three. Headless and deterministic: the same level gives the same
// figures on every run.
class Difficulty {
public:
    struct Rung {
        const char* name;
        Autopilot::Settings settings;
    };
    // The weaker settings, mildest first.
    static const std::vector<Rung>& ladder();

    // Plays the level at every setting, or at its best alone when the ladder
    // is left out (the ladder's figures then stay empty). Throws ReadError
    // when the level cannot be read.
    static Difficulty measure(const std::string& levelPath, bool ladder = true);
    // A distance in units as the figures give it: two decimals.
    static std::string units(double distance);

    bool bestWon() const;
    long long getTicks() const;
    double getClosest() const;
    int getWeakerWins() const;
    // The figures as the table of levels shows them: ticks to win, closest
    // bot, weaker settings that win ("2 of 3"), score.
    std::vector<std::string> cells() const;
    double score() const;
    // One line: every figure, and the outcome at each weaker setting.
    std::string text() const;

private:
    bool won = false;
    long long ticks = 0;
    double closest = 0.0;
    // Per rung of the ladder: the ticks it won in, or -1 when it did not win.
    std::vector<long long> weaker;
};
