#include "scene/Occluders.h"

#include <algorithm>
#include <cmath>

namespace {
// How far inside its faces a box must be crossed, so that the pixel's sight
// line lands on a face whatever the rasteriser's snapping (world units).
const double SHRINK = 0.02;
// How far behind the box the hidden bound must lie along every sight line,
// so that the depth test tells them apart even at the far plane.
const double DEPTH_MARGIN = 0.1;
// Boxes nearer the eye than this may be cut open by the near plane.
const double NEAR_MARGIN = 0.1;
}  // namespace

Occluders::Occluders(const double eyePoint[3]) : eye{eyePoint[0], eyePoint[1], eyePoint[2]} {}

void Occluders::add(const Bounds& solid, const SceneNode* owner)
{
    Solid s;
    double distance2 = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double low = solid.centre[axis] - solid.half[axis];
        const double high = solid.centre[axis] + solid.half[axis];
        const double outside = std::max({low - eye[axis], eye[axis] - high, 0.0});
        distance2 += outside * outside;
        s.low[axis] = low + SHRINK;
        s.high[axis] = high - SHRINK;
        if (s.low[axis] > s.high[axis]) {
            return;  // too thin to be sure of
        }
    }
    if (distance2 < NEAR_MARGIN * NEAR_MARGIN) {
        return;
    }
    s.owner = owner;
    solids.push_back(s);
}

bool Occluders::hides(const Bounds& bound, const SceneNode* owner) const
{
    for (const Solid& solid : solids) {
        if (solid.owner == owner) {
            continue;
        }
        // What lies behind a convex box, seen from a point, is convex: the
        // eight corners decide for the whole bound.
        bool all = true;
        for (int corner = 0; corner < 8 && all; ++corner) {
            double point[3];
            for (int axis = 0; axis < 3; ++axis) {
                const double reach = bound.half[axis] + DEPTH_MARGIN;
                point[axis] = bound.centre[axis] + ((corner >> axis) & 1 ? reach : -reach);
            }
            all = sightLineCrosses(solid, point);
        }
        if (all) {
            return true;
        }
    }
    return false;
}

bool Occluders::sightLineCrosses(const Solid& solid, const double point[3]) const
{
    // The segment from the eye to the point, eye + t (point - eye) for t in
    // [0, 1], clipped against the three slabs of the box.
    double enter = 0.0;
    double leave = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double step = point[axis] - eye[axis];
        if (std::fabs(step) < 1e-12) {
            if (eye[axis] < solid.low[axis] || eye[axis] > solid.high[axis]) {
                return false;
            }
            continue;
        }
        double t0 = (solid.low[axis] - eye[axis]) / step;
        double t1 = (solid.high[axis] - eye[axis]) / step;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}
