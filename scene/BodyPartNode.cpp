/*
 * Draws a sphere stretched by three radii, then lets the base class go on with the node.
 */
#include "scene/BodyPartNode.h"

#include <GL/gl.h>

#include <algorithm>
#include <utility>

#include "scene/ColorSpec.h"
#include "scene/ShapeLists.h"

BodyPartNode::BodyPartNode(double rx, double ry, double rz, ColorSpec* c, std::string id)
    : SceneNode(std::move(id)),
      xRadius(rx),
      yRadius(ry),
      zRadius(rz),
      color(c)
{
}

void BodyPartNode::render()
{
    glPushMatrix();
    color->set();
    // The sphere has radius 1, so the scale factors are the radii themselves.
    glScaled(xRadius, yRadius, zRadius);
    ShapeLists::solidSphere(1.0, 20, 20);
    glPopMatrix();
    SceneNode::render();
}

bool BodyPartNode::isOpaque() const
{
    return color->isOpaque() && childrenOpaque();
}

double BodyPartNode::reach() const
{
    // Radii 1, 3 and 2 with a base reach of 2.5 give 3.
    return std::max({xRadius, yRadius, zRadius, SceneNode::reach()});
}
