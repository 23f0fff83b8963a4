#include "scene/IslandNode.h"

#include <GL/gl.h>

#include <cmath>
#include <cstddef>
#include <utility>

#include "app/Config.h"
#include "look/PropFootprint.h"
#include "scene/ColorTracking.h"
#include "scene/DrawShortcuts.h"
#include "scene/ShapeLists.h"
#include "sim/PropSpec.h"

IslandNode::IslandNode(std::string id, PropSpec* spec, unsigned int textureName)
    : IslandNode(std::move(id), PropFootprint::of(*spec), textureName)
{
}

IslandNode::IslandNode(std::string id, const PropFootprint& footprint, unsigned int textureName)
    : SceneNode(std::move(id)),
      xPos(footprint.xPos),
      yPos(footprint.yPos),
      xDim(footprint.xDim),
      yDim(footprint.yDim),
      height(Config::ISLAND_HEIGHT_ABOVE_WATER - Config::OCEAN_FLOOR_DEPTH),
      texture(textureName),
      quadric(gluNewQuadric())
{
    gluQuadricTexture(quadric, GL_TRUE);
    gluQuadricDrawStyle(quadric, GLU_FILL);
}

IslandNode::~IslandNode()
{
    gluDeleteQuadric(quadric);
}

void IslandNode::render()
{
    glPushMatrix();
    // One push for both groups: nested pushes are mis-restored by some drivers.
    glPushAttrib(GL_LIGHTING_BIT | GL_TEXTURE_BIT);
    setLook();
    glTranslated(xPos, Config::OCEAN_FLOOR_DEPTH, yPos);
    glScaled(xDim, height, yDim);
    // A closed, outward-wound, opaque ellipsoid; the camera never enters it.
    if (DrawShortcuts::current().cullBackFaces) {
        glEnable(GL_CULL_FACE);
    }
    drawShape();
    if (DrawShortcuts::current().cullBackFaces) {
        glDisable(GL_CULL_FACE);
    }
    SceneNode::render();
    glPopAttrib();
    glPopMatrix();
}

void IslandNode::setLook() const
{
    glMaterialfv(GL_FRONT, GL_AMBIENT, Config::SHINY_MAT_AMB);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, Config::SHINY_MAT_DIF);
    glMaterialfv(GL_FRONT, GL_SPECULAR, Config::SHINY_MAT_AMB);
    glMaterialf(GL_FRONT, GL_SHININESS, 10.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Colour tracking makes this dark grey the ambient and diffuse reflectance.
    glColor3f(0.2f, 0.2f, 0.2f);
    refreshColorTracking();
}

bool IslandNode::floorHidesUnderside() const
{
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // The eye in the island's frame, -A^-1 t for the matrix's linear part A
    // and translation t, by the adjugate.
    const double a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], k = m[10];
    const double det = a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
    if (std::abs(det) < 1e-12) {
        return false;
    }
    const double inverse[9] = {(e * k - f * h) / det, (c * h - b * k) / det, (b * f - c * e) / det,
                               (f * g - d * k) / det, (a * k - c * g) / det, (c * d - a * f) / det,
                               (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det};
    double eye[3];
    for (std::size_t row = 0; row < 3; ++row) {
        eye[row] = -(inverse[3 * row] * m[12] + inverse[3 * row + 1] * m[13] + inverse[3 * row + 2] * m[14]);
    }
    const double eyeX = xPos + xDim * eye[0];
    const double eyeZ = yPos + yDim * eye[2];
    // A line of sight from above the floor to the underside crosses the floor
    // between the eye and the island; with both over the floor it meets the floor.
    const double side = Config::SEA_HALF_SIDE;
    auto overFloor = [side](double x, double z) { return std::abs(x) <= side && std::abs(z) <= side; };
    return eye[1] > 0.0 && overFloor(eyeX, eyeZ) && overFloor(xPos - xDim, yPos - yDim) &&
           overFloor(xPos + xDim, yPos + yDim);
}

void IslandNode::drawShape()
{
    // The half below the sea floor: the floor, drawn later, covers it from
    // every eye above it, so the renderer need not fill it first. Where the
    // two meet a rim pixel or two may change, so this goes with the detail
    // that follows size.
    const bool clip = DrawShortcuts::current().detailBySize && floorHidesUnderside();
    if (clip) {
        const GLdouble aboveFloor[4] = {0.0, 1.0, 0.0, 0.0};
        glClipPlane(GL_CLIP_PLANE0, aboveFloor);
        glEnable(GL_CLIP_PLANE0);
    }
    drawEllipsoid();
    if (clip) {
        glDisable(GL_CLIP_PLANE0);
    }
}

void IslandNode::drawEllipsoid()
{
    if (DrawShortcuts::current().compiledShapes) {
        ShapeLists::texturedSphere(1.0, 20, 20);
    } else {
        gluSphere(quadric, 1.0, 20, 20);
    }
}

bool IslandNode::drawsAlike(const SceneNode& other) const
{
    const auto* island = dynamic_cast<const IslandNode*>(&other);
    return island != nullptr && island->texture == texture && getChildren().empty() && island->getChildren().empty();
}

void IslandNode::beginRun()
{
    glPushAttrib(GL_LIGHTING_BIT | GL_TEXTURE_BIT);
    setLook();
    if (DrawShortcuts::current().cullBackFaces) {
        glEnable(GL_CULL_FACE);
    }
}

void IslandNode::renderInRun()
{
    glPushMatrix();
    glTranslated(xPos, Config::OCEAN_FLOOR_DEPTH, yPos);
    glScaled(xDim, height, yDim);
    drawShape();
    glPopMatrix();
}

void IslandNode::endRun()
{
    if (DrawShortcuts::current().cullBackFaces) {
        glDisable(GL_CULL_FACE);
    }
    glPopAttrib();
}

bool IslandNode::isOpaque() const
{
    // An opaque grey under a texture without alpha.
    return childrenOpaque();
}

bool IslandNode::getBound(Bounds& bound) const
{
    if (!getChildren().empty()) {
        return false;
    }
    bound.centre[0] = xPos;
    bound.centre[1] = Config::OCEAN_FLOOR_DEPTH;
    bound.centre[2] = yPos;
    bound.half[0] = xDim;
    bound.half[1] = height;
    bound.half[2] = yDim;
    return true;
}
