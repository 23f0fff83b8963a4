/*
 * Draws a textured unit sphere, moved to the sea floor and scaled to the island's half-extents. An
 * island is drawn alone by render, which also draws its children, or as part of a run. For a run,
 * beginRun saves the state and sets the look once, renderInRun places and draws each island, and
 * endRun restores the state, so they must be called in that order.
 */
#include "scene/IslandNode.h"

#include <GL/gl.h>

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

// The height is measured from the floor, where the centre lies: with a floor at -5 and a top
// wanted at 2 it is 7, and -5 + 7 gives 2 again.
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
    // Without texture coordinates from the quadric, gluSphere would show a single texel all over.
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
    // The attribute groups pushed above do not hold the culling switch, so it is turned off by
    // hand, before the children draw.
    if (DrawShortcuts::current().cullBackFaces) {
        glDisable(GL_CULL_FACE);
    }
    // Children are drawn inside the island's matrix and so take on its place and its scale.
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

void IslandNode::drawShape()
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
    // renderInRun draws no children, so an island that has some must go through render.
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
    // Children may reach beyond the ellipsoid, so no bound is given with them.
    if (!getChildren().empty()) {
        return false;
    }
    bound.centre[0] = xPos;
    bound.centre[1] = Config::OCEAN_FLOOR_DEPTH;
    bound.centre[2] = yPos;
    bound.half[0] = xDim;
    // The full height, not half of it: the box also covers the part below the floor.
    bound.half[1] = height;
    bound.half[2] = yDim;
    return true;
}
