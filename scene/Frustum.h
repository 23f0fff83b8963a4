#pragma once

#include "scene/Bounds.h"

// The six planes of a view volume, for telling boxes that lie wholly outside
// it. Taken from the projection and model-view matrices at one moment, the
// planes live in that model-view's frame.
class Frustum {
public:
    // The volume of the projection and model-view matrices now current.
    static Frustum fromCurrentMatrices();
    // The volume of clip matrix = projection x model-view (column-major).
    static Frustum fromClipMatrix(const double clip[16]);

    // True only when no point of the box can be drawn: it lies wholly on the
    // outer side of one plane. A box that is partly inside is never excluded.
    bool excludes(const Bounds& box) const;

private:
    Frustum();
    double planes[6][4];
};
