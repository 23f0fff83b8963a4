#pragma once

// An axis-aligned box in some frame: its centre and half-extents. A node's
// bound holds everything the node draws.
struct Bounds {
    double centre[3] = {0.0, 0.0, 0.0};
    double half[3] = {0.0, 0.0, 0.0};
};
