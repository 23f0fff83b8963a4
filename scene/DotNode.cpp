/*
 * Draws one bobbing sphere by either of two paths. Alone, render calls the display list the
 * constructor compiled, which sets material and colour before the sphere. In a run, beginRun sets
 * that look once, renderInRun only places and draws each sphere, and endRun restores the lighting
 * state. Both paths take their height from bobOffset, which step moves.
 */
#include "scene/DotNode.h"

#include <GL/gl.h>

#include <utility>

#include "app/Config.h"
#include "scene/ColorSpec.h"
#include "scene/ColorTracking.h"
#include "scene/DrawShortcuts.h"
#include "scene/ShapeLists.h"
#include "sim/PropSpec.h"

namespace {
// The dot's material and colour, as its list sets them.
void setDotLook()
{
    glMaterialfv(GL_FRONT, GL_AMBIENT, Config::SHINY_MAT_AMB);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, Config::SHINY_MAT_AMB);
    glMaterialfv(GL_FRONT, GL_SPECULAR, Config::SHINY_MAT_SPEC);
    glMaterialf(GL_FRONT, GL_SHININESS, 50.0f);
    Config::DOT_COLOR->set();
    refreshColorTracking();
}
}  // namespace

// Position is read from prop once, here; its active flag is asked again on later calls, so prop
// must outlive the node.
DotNode::DotNode(std::string id, PropSpec* prop)
    : SceneNode(std::move(id)),
      xPos(prop->getXPos()),
      yPos(prop->getYPos()),
      bobOffset(0.0),
      bobVelocity(Config::DOT_DIM / 10.0),
      displayList(glGenLists(1)),
      spec(prop)
{
    // Every dot's list calls one shared sphere.
    ShapeLists::prepareSolidSphere(Config::DOT_DIM, 20, 20);
    // GL cannot open a list while another is being compiled, so the shared sphere is prepared
    // before this one starts.
    glNewList(displayList, GL_COMPILE);
    glPushMatrix();
    glPushAttrib(GL_LIGHTING_BIT);
    setDotLook();
    ShapeLists::solidSphere(Config::DOT_DIM, 20, 20);
    glPopAttrib();
    glPopMatrix();
    glEndList();
}

DotNode::~DotNode()
{
    glDeleteLists(displayList, 1);
}

void DotNode::render()
{
    if (!spec->isActive()) {
        return;
    }
    glPushMatrix();
    glTranslated(xPos, bobOffset + Config::DOT_CENTER_HEIGHT, yPos);
    // A closed, outward-wound, opaque sphere.
    if (DrawShortcuts::current().cullBackFaces) {
        glEnable(GL_CULL_FACE);
    }
    glCallList(displayList);
    if (DrawShortcuts::current().cullBackFaces) {
        glDisable(GL_CULL_FACE);
    }
    glPopMatrix();
}

bool DotNode::drawsAlike(const SceneNode& other) const
{
    return dynamic_cast<const DotNode*>(&other) != nullptr;
}

// Touches no member, nor does endRun, so any dot can open or close the run. The attributes pushed
// here are popped there: the two must pair.
void DotNode::beginRun()
{
    glPushAttrib(GL_LIGHTING_BIT);
    setDotLook();
    if (DrawShortcuts::current().cullBackFaces) {
        glEnable(GL_CULL_FACE);
    }
}

void DotNode::renderInRun()
{
    if (!spec->isActive()) {
        return;
    }
    glPushMatrix();
    glTranslated(xPos, bobOffset + Config::DOT_CENTER_HEIGHT, yPos);
    ShapeLists::solidSphere(Config::DOT_DIM, 20, 20);
    glPopMatrix();
}

void DotNode::endRun()
{
    if (DrawShortcuts::current().cullBackFaces) {
        glDisable(GL_CULL_FACE);
    }
    glPopAttrib();
}

// Velocity changes before the offset. In units of DOT_DIM / 60, a new dot has offset 0 and
// velocity 6; one call makes both 7, the next gives velocity 6 and offset 13.
void DotNode::bob(double& offset, double& velocity)
{
    // Pulled down above the rest height, up below it.
    if (offset > 0.0) {
        velocity -= Config::DOT_DIM / 60.0;
    } else {
        velocity += Config::DOT_DIM / 60.0;
    }
    offset += velocity;
}

bool DotNode::isOpaque() const
{
    return Config::DOT_COLOR->isOpaque() && childrenOpaque();
}

void DotNode::advance()
{
    step();
}

void DotNode::step()
{
    if (spec->isActive()) {
        bob(bobOffset, bobVelocity);
    }
}

// The box follows the bob, and an inactive dot still reports one.
bool DotNode::getBound(Bounds& bound) const
{
    bound.centre[0] = xPos;
    bound.centre[1] = bobOffset + Config::DOT_CENTER_HEIGHT;
    bound.centre[2] = yPos;
    bound.half[0] = bound.half[1] = bound.half[2] = Config::DOT_DIM;
    return true;
}
