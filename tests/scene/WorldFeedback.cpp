/*
 * Captures the polygons that a drawing function sends through the fixed-function pipeline, so that
 * tests can measure shapes as numbers. The capture draws under a known orthographic cube in
 * feedback mode, then walks the returned token stream and undoes the viewport and projection to
 * recover eye coordinates. Joining pairs and finding ranges work on the resulting lists alone and
 * need no GL context.
 */
#include "WorldFeedback.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "scene/DrawContext.h"
#include "scene/DrawShortcuts.h"

namespace {
const int VIEW_W = 800;
const int VIEW_H = 600;
// Position, colour and four texture coordinates make 11 floats. This must match the format given
// to glFeedbackBuffer, or the token walk loses its place.
const int VERTEX_FLOATS = 3 + 4 + 4;  // GL_3D_COLOR_TEXTURE in RGBA mode
}  // namespace

std::vector<FeedbackPolygon> capturePolygons(const std::function<void()>& draw, double extent)
{
    // Room for 2,097,152 floats; a triangle takes 2 + 3 * 11 = 35, so nearly 60,000 fit.
    std::vector<GLfloat> buffer(1 << 21);
    glViewport(0, 0, VIEW_W, VIEW_H);
    glDepthRange(0.0, 1.0);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-extent, extent, -extent, extent, -extent, extent);
    glMatrixMode(GL_MODELVIEW);

    // The buffer has to be set before feedback mode is entered.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    // Whole shapes: culling would leave out the far half of every closed one.
    DrawShortcuts whole = DrawShortcuts::current();
    whole.cullBackFaces = false;
    {
        const DrawContext drawing(whole, DrawContext::objects());
        draw();
    }
    const GLint used = glRenderMode(GL_RENDER);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // Leaves the modelview matrix current, so a caller may go straight on to load its next
    // transform.
    glMatrixMode(GL_MODELVIEW);

    std::vector<FeedbackPolygon> polygons;
    if (used < 0) {
        return polygons;  // overflow: the caller's expectations fail
    }
    auto readVertex = [&](GLint& i) {
        FeedbackVertex v;
        // Undoes the viewport and projection: with an extent of 4, window x 600 gives (600 / 400 -
        // 1) * 4 = 2.
        v.x = (buffer[i] / (VIEW_W / 2.0) - 1.0) * extent;
        v.y = (buffer[i + 1] / (VIEW_H / 2.0) - 1.0) * extent;
        // Depth 0 is the near plane, which lies at eye z = +extent, hence the minus sign.
        v.z = -(2.0 * buffer[i + 2] - 1.0) * extent;
        std::copy(&buffer[i + 3], &buffer[i + 7], v.color);
        v.s = buffer[i + 7] / (buffer[i + 10] != 0.0f ? buffer[i + 10] : 1.0f);
        v.t = buffer[i + 8] / (buffer[i + 10] != 0.0f ? buffer[i + 10] : 1.0f);
        i += VERTEX_FLOATS;
        return v;
    };
    GLint i = 0;
    while (i < used) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_POLYGON_TOKEN) {
            const GLint n = static_cast<GLint>(buffer[i++]);
            FeedbackPolygon polygon;
            for (GLint k = 0; k < n; ++k) {
                polygon.push_back(readVertex(i));
            }
            polygons.push_back(polygon);
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            i += VERTEX_FLOATS;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 2 * VERTEX_FLOATS;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        } else {
            // The length of an unknown token's data is unknown too, so reading stops and keeps
            // what was found so far.
            break;
        }
    }
    return polygons;
}

std::vector<FeedbackPolygon> joinQuads(const std::vector<FeedbackPolygon>& triangles)
{
    std::vector<FeedbackPolygon> quads;
    // Partners must be adjacent in the list; a last polygon without one is dropped.
    for (size_t i = 0; i + 1 < triangles.size(); i += 2) {
        FeedbackPolygon quad = triangles[i];
        for (const FeedbackVertex& v : triangles[i + 1]) {
            bool known = false;
            for (const FeedbackVertex& q : quad) {
                known = known ||
                        (std::fabs(q.x - v.x) < 1e-6 && std::fabs(q.y - v.y) < 1e-6 && std::fabs(q.z - v.z) < 1e-6);
            }
            if (!known) {
                // The new corner goes at the end, so the corners need not follow the outline: ABD
                // with BCD gives A, B, D, C.
                quad.push_back(v);
            }
        }
        quads.push_back(quad);
    }
    return quads;
}

Range rangeOf(const std::vector<FeedbackPolygon>& polygons, double FeedbackVertex::*coordinate)
{
    // An empty list returns these starting values, with min above max.
    Range r{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    for (const FeedbackPolygon& p : polygons) {
        for (const FeedbackVertex& v : p) {
            r.min = std::min(r.min, v.*coordinate);
            r.max = std::max(r.max, v.*coordinate);
        }
    }
    return r;
}
