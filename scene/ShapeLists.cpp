#include "scene/ShapeLists.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>

#include "scene/DrawContext.h"
#include "scene/DrawShortcuts.h"
#include "scene/GlObjects.h"

namespace {
enum class Shape { SOLID_SPHERE, SOLID_CONE, TEXTURED_SPHERE };
using Key = std::tuple<Shape, double, double, int, int>;

void drawTexturedSphere(double radius, int slices, int stacks)
{
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricTexture(quadric, GL_TRUE);
    gluQuadricDrawStyle(quadric, GLU_FILL);
    gluSphere(quadric, radius, slices, stacks);
    gluDeleteQuadric(quadric);
}

void drawShape(const Key& key)
{
    // For a cone these are base and height; spheres use the first alone and pass 0 for the second,
    // so equal spheres share a key.
    const double a = std::get<1>(key);
    const double b = std::get<2>(key);
    const int slices = std::get<3>(key);
    const int stacks = std::get<4>(key);
    switch (std::get<0>(key)) {
    case Shape::SOLID_SPHERE:
        glutSolidSphere(a, slices, stacks);
        break;
    case Shape::SOLID_CONE:
        glutSolidCone(a, b, slices, stacks);
        break;
    case Shape::TEXTURED_SPHERE:
        drawTexturedSphere(a, slices, stacks);
        break;
    }
}

// Tags naming each kind of shape among the context's lists.
const char SHAPE_TAGS[3] = {'s', 'c', 't'};

GlObjects::Key keyOf(const Key& key)
{
    return GlObjects::Key{&SHAPE_TAGS[static_cast<int>(std::get<0>(key))], std::get<1>(key), std::get<2>(key),
                          std::get<3>(key), std::get<4>(key)};
}

// The shape's list in the context's objects, compiled now if need be; 0
// without shared objects, or while another list is being recorded and this
// one does not exist yet, since lists do not nest.
GLuint listOf(const Key& key)
{
    GlObjects* objects = DrawContext::objects();
    if (objects == nullptr) {
        return 0;
    }
    const GLuint found = objects->find(keyOf(key));
    if (found != 0) {
        return found;
    }
    GLint building = 0;
    glGetIntegerv(GL_LIST_INDEX, &building);
    if (building != 0) {
        return 0;
    }
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    drawShape(key);
    glEndList();
    objects->keep(keyOf(key), list);
    return list;
}

// Reduced detail leaves alone whatever comes this close to the eye, in
// world units: the player and what it brushes past keep every vertex.
const double NEAR_UNITS = 5.0;
// How far, in pixels, the polygon's outline may fall inside the round one.
const double OUTLINE_PIXELS = 0.1;
// Spheres of a larger radius on screen, in pixels, keep their full detail:
// beyond it the lighting across fewer, larger facets shows (the shortcuts'
// frame test holds the difference to culling's few edge pixels; at two
// pixels the bundled levels' routes come to it).
const double LARGEST_REDUCED_PIXELS = 1.5;

// The slices (and stacks) that draw a round shape of this radius, in model
// units under the current matrices, as smoothly as `full` does in the
// pixels it covers; `full` itself near the eye, while a list is being
// recorded (it may be replayed at any size), and for anything big.
int slicesBySize(double radius, int full)
{
    GLint building = 0;
    glGetIntegerv(GL_LIST_INDEX, &building);
    if (building != 0 || full <= 4) {
        return full;
    }
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    double scale = 0.0;
    for (std::size_t column = 0; column < 3; ++column) {
        const double* c = &m[4 * column];
        scale = std::max(scale, std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]));
    }
    const double eyeRadius = radius * scale;
    const double distance = std::sqrt(m[12] * m[12] + m[13] * m[13] + m[14] * m[14]);
    if (distance - eyeRadius < NEAR_UNITS) {
        return full;
    }
    GLdouble p[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const bool perspective = p[15] == 0.0;
    const double depth = perspective ? -m[14] - eyeRadius : 1.0;
    if (!(depth > 0.0)) {
        return full;
    }
    const double pixels =
        eyeRadius * std::max(std::abs(p[0]) * viewport[2], std::abs(p[5]) * viewport[3]) / 2.0 / depth;
    if (!(pixels > 0.0) || pixels > LARGEST_REDUCED_PIXELS) {
        return full;
    }
    // A regular n-gon's sides fall r (1 - cos(pi / n)) inside its circle.
    const double cosine = 1.0 - OUTLINE_PIXELS / pixels;
    if (cosine <= 0.0) {
        return std::min(full, 4);
    }
    const int wanted = static_cast<int>(std::ceil(M_PI / std::acos(cosine)));
    // Even counts only, so that few lists serve every size.
    return std::clamp(wanted + (wanted % 2), 4, full);
}

// The key drawn with detail following its size, when the scene asks for it.
Key bySize(const Key& key)
{
    if (!DrawShortcuts::current().detailBySize) {
        return key;
    }
    const Shape shape = std::get<0>(key);
    // The solid spheres (the dots and the dinosaurs' parts) and cones (their
    // spikes) are many and small; the islands' quadrics are big.
    if (shape == Shape::TEXTURED_SPHERE) {
        return key;
    }
    const bool cone = shape == Shape::SOLID_CONE;
    // A cone lies within its base radius or height of its base's centre.
    const double radius = cone ? std::max(std::get<1>(key), std::get<2>(key)) : std::get<1>(key);
    const int fullSlices = std::get<3>(key);
    const int fullStacks = std::get<4>(key);
    const int slices = slicesBySize(radius, fullSlices);
    if (slices == fullSlices) {
        return key;
    }
    // A sphere needs two stacks to close; a cone's side is one.
    const int stacks = std::max(cone ? 1 : 2, slices * fullStacks / fullSlices);
    return Key{shape, std::get<1>(key), std::get<2>(key), slices, stacks};
}

// The key within the scene's cap on round shapes' slices, if it sets one.
Key capped(const Key& key)
{
    const int most = DrawShortcuts::current().roundSlicesAtMost;
    const Shape shape = std::get<0>(key);
    const int slices = std::get<3>(key);
    const int stacks = std::get<4>(key);
    if (most <= 0 || shape == Shape::TEXTURED_SPHERE ||
        (slices <= most && (shape != Shape::SOLID_CONE || stacks == 1))) {
        return key;
    }
    const int fewer = std::min(slices, most);
    // A cone's side is straight: more stacks add only vertices.
    const int rings = shape == Shape::SOLID_CONE ? 1 : std::max(2, fewer * stacks / slices);
    return Key{shape, std::get<1>(key), std::get<2>(key), fewer, rings};
}

void draw(const Key& full)
{
    const Key key = bySize(capped(full));
    const GLuint list = DrawShortcuts::current().compiledShapes ? listOf(key) : 0;
    if (list == 0) {
        drawShape(key);
    } else {
        glCallList(list);
    }
}
}  // namespace

void ShapeLists::solidSphere(double radius, int slices, int stacks)
{
    draw(Key{Shape::SOLID_SPHERE, radius, 0.0, slices, stacks});
}

void ShapeLists::solidCone(double base, double height, int slices, int stacks)
{
    draw(Key{Shape::SOLID_CONE, base, height, slices, stacks});
}

void ShapeLists::texturedSphere(double radius, int slices, int stacks)
{
    draw(Key{Shape::TEXTURED_SPHERE, radius, 0.0, slices, stacks});
}

void ShapeLists::prepareSolidSphere(double radius, int slices, int stacks)
{
    // Only the compiling matters here, so the result is dropped. Call it before recording starts,
    // as during a recording it compiles nothing.
    listOf(Key{Shape::SOLID_SPHERE, radius, 0.0, slices, stacks});
}
