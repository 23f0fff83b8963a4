#include "scene/Frustum.h"

#include <GL/gl.h>

#include <cmath>

Frustum::Frustum() : planes{} {}

Frustum Frustum::fromCurrentMatrices()
{
    double projection[16];
    double modelView[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    double clip[16];
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += projection[k * 4 + row] * modelView[col * 4 + k];
            }
            clip[col * 4 + row] = sum;
        }
    }
    return fromClipMatrix(clip);
}

Frustum Frustum::fromClipMatrix(const double clip[16])
{
    // A point p is inside when -w <= x, y, z <= w for (x, y, z, w) = clip p:
    // each plane is the fourth row plus or minus one of the first three.
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const double sign = i % 2 == 0 ? 1.0 : -1.0;
        double length = 0.0;
        for (int col = 0; col < 4; ++col) {
            f.planes[i][col] = clip[col * 4 + 3] + sign * clip[col * 4 + row];
        }
        for (int k = 0; k < 3; ++k) {
            length += f.planes[i][k] * f.planes[i][k];
        }
        length = std::sqrt(length);
        if (length > 0.0) {
            for (double& value : f.planes[i]) {
                value /= length;
            }
        }
    }
    return f;
}

bool Frustum::excludes(const Bounds& box) const
{
    // Rounding in the matrices must never hide a box that touches the view.
    const double margin = 1e-6;
    for (const auto& p : planes) {
        const double centre = p[0] * box.centre[0] + p[1] * box.centre[1] + p[2] * box.centre[2] + p[3];
        const double reach =
            std::fabs(p[0]) * box.half[0] + std::fabs(p[1]) * box.half[1] + std::fabs(p[2]) * box.half[2];
        if (centre + reach < -margin) {
            return true;
        }
    }
    return false;
}
