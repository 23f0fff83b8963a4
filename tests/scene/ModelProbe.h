#pragma once

#include <GL/glut.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "scene/SceneNode.h"

namespace modelprobe {

using Vec3 = std::array<double, 3>;
using Matrix = std::array<double, 16>;

// A node that draws nothing and records the modelview matrix each time it is
// visited: where a subtree would be drawn, read back from GL.
class MatrixProbe : public SceneNode {
public:
    MatrixProbe() : SceneNode("probe") {}
    void render() override
    {
        Matrix m{};
        glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
        seen.push_back(m);
    }
    // The origin of the probe's frame at visit i.
    Vec3 origin(std::size_t i = 0) const { return {seen.at(i)[12], seen.at(i)[13], seen.at(i)[14]}; }
    // Where the probe's frame sends a direction (no translation) at visit i.
    Vec3 direction(const Vec3& v, std::size_t i = 0) const
    {
        const Matrix& m = seen.at(i);
        return {m[0] * v[0] + m[4] * v[1] + m[8] * v[2], m[1] * v[0] + m[5] * v[1] + m[9] * v[2],
                m[2] * v[0] + m[6] * v[1] + m[10] * v[2]};
    }
    std::vector<Matrix> seen;
};

inline double distance(const Vec3& a, const Vec3& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

inline Matrix currentModelview()
{
    Matrix m{};
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

inline int modelviewDepth()
{
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}

// Every polygon vertex that draw produces, in eye coordinates, caught in
// feedback mode under an orthographic view of the cube [-extent, extent]^3.
inline std::vector<Vec3> feedbackVertices(const std::function<void()>& draw, double extent)
{
    const int width = 800;
    const int height = 600;
    std::vector<GLfloat> buffer(1 << 22);
    glPushAttrib(GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-extent, extent, -extent, extent, -extent, extent);
    glMatrixMode(GL_MODELVIEW);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();

    std::vector<Vec3> vertices;
    auto vertexAt = [&](GLint i) {
        const double x = (buffer[i] / width * 2.0 - 1.0) * extent;
        const double y = (buffer[i + 1] / height * 2.0 - 1.0) * extent;
        const double z = -(buffer[i + 2] * 2.0 - 1.0) * extent;
        vertices.push_back({x, y, z});
    };
    GLint i = 0;
    while (i < used) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_POLYGON_TOKEN) {
            const GLint n = static_cast<GLint>(buffer[i++]);
            for (GLint k = 0; k < n; ++k, i += 3) {
                vertexAt(i);
            }
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 6;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        } else {
            i += 3;  // point, bitmap and pixel tokens carry one vertex
        }
    }
    return vertices;
}

}  // namespace modelprobe
