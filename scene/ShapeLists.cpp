#include "scene/ShapeLists.h"

#include <GL/glu.h>
#include <GL/glut.h>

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

void draw(const Key& key)
{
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
    listOf(Key{Shape::SOLID_SPHERE, radius, 0.0, slices, stacks});
}
