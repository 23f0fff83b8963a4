#pragma once

#include <string>

// One thing the level places, as the game read it: the line it comes from,
// its keyword and where it stands, in the world's coordinates (x mirrored
// from the file's) and with the half-sizes a pick or an outline covers.
struct Placed {
    int line = 0;
    std::string keyword;
    double x = 0.0;
    double y = 0.0;
    double halfX = 0.0;
    double halfY = 0.0;
    // Dots and powerups: what the player has to reach.
    bool collectible = false;
    // Islands, boxes and model props.
    bool prop = false;
};
