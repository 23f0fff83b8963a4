#pragma once

class PropSpec;

// Where a drawn island, box or model prop stands and how far it reaches:
// the prop's centre and sizes, a model prop's scaled by its look. Computed
// once when the prop's node is made; the prop keeps its own sizes for the
// contact tests. Needs no GL.
struct PropFootprint {
    double xPos = 0.0;  // centre along world x
    double yPos = 0.0;  // centre along world y, drawn along OpenGL z
    double xDim = 0.0;  // along world x: a box's full length, otherwise a half-extent
    double yDim = 0.0;  // the same along world y

    static PropFootprint of(const PropSpec& spec);
};
