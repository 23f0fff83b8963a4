#pragma once

// How the game places a prop type: the height of the model's centre, the
// vertical scale and the footprint the model is designed for.
struct Placement {
    double centre;
    double vertical;
    double halfX;
    double halfZ;
};
