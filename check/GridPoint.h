#pragma once

// A position on the ground plane, in world units, as the game stores it.
struct GridPoint {
    double x = 0.0;
    double y = 0.0;
};
