/*
 * Builds a right, up and forward basis once from the eye and the point faced, then projects points
 * onto it.
 */
#include "audio/Listener.h"

#include <cmath>

namespace {
using Vec = std::array<double, 3>;

Vec cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// A zero vector divides by zero, so the line of sight must be neither empty nor vertical.
Vec unit(const Vec& v)
{
    const double length = std::sqrt(dot(v, v));
    return {v[0] / length, v[1] / length, v[2] / length};
}
}  // namespace

Listener::Listener(const Vec& eyePoint, const Vec& centrePoint)
    : eye(eyePoint),
      centre(centrePoint),
      right{1.0, 0.0, 0.0},
      up{0.0, 1.0, 0.0},
      forward(unit({centrePoint[0] - eyePoint[0], centrePoint[1] - eyePoint[1], centrePoint[2] - eyePoint[2]}))
{
    // The same basis gluLookAt builds from an up of +y.
    right = unit(cross(forward, {0.0, 1.0, 0.0}));
    // Needs no unit(): right and forward are perpendicular and of length 1.
    up = cross(right, forward);
}

Vec Listener::relative(const Vec& point) const
{
    const Vec d = {point[0] - eye[0], point[1] - eye[1], point[2] - eye[2]};
    // Negated because z runs backwards: a point 2 ahead gets z = -2.
    return {dot(d, right), dot(d, up), -dot(d, forward)};
}
