#pragma once

#include <vector>

#include "scene/Bounds.h"

class SceneNode;

// The solid opaque boxes drawn in a frame, and whether one of them hides a
// bound wholly from the eye: every sight line from the eye to the bound
// meets the box first. Margins keep the verdict beyond the rounding of the
// rasteriser and the depth buffer: the box counts a little smaller than it
// is, the bound a little larger, and a box too near the eye hides nothing.
class Occluders {
public:
    // The eye in the frame of the boxes and bounds to come.
    explicit Occluders(const double eye[3]);

    // A box that its owner fills and draws all round, opaque, this frame.
    void add(const Bounds& solid, const SceneNode* owner);
    // True when a box of another owner hides the whole bound.
    bool hides(const Bounds& bound, const SceneNode* owner) const;

private:
    struct Solid {
        double low[3];
        double high[3];
        const SceneNode* owner;
    };
    bool sightLineCrosses(const Solid& solid, const double point[3]) const;

    double eye[3];
    std::vector<Solid> solids;
};
