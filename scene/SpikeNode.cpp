#include "scene/SpikeNode.h"

#include <GL/gl.h>

#include <algorithm>
#include <utility>

#include "scene/ColorSpec.h"
#include "scene/ShapeLists.h"

SpikeNode::SpikeNode(double base, double tall, SpikeOrientation o, ColorSpec* c, std::string id)
    : SceneNode(std::move(id)),
      baseRadius(base),
      height(tall),
      color(c),
      orientation(o)
{
}

void SpikeNode::render()
{
    // GLUT's cone grows along +Z; these turns about X, then Y, aim it.
    double aboutX = -150.0;
    double aboutY = 45.0;
    switch (orientation) {
    case POINTING_UP:
        aboutX = 270.0;
        aboutY = 0.0;
        break;
    case POINTING_BACK:
        aboutX = 0.0;
        aboutY = 90.0;
        break;
    case POINTING_LEFT:
        aboutX = -30.0;
        aboutY = 45.0;
        break;
    default:
        break;
    }
    glPushMatrix();
    color->set();
    glRotated(aboutX, 1.0, 0.0, 0.0);
    glRotated(aboutY, 0.0, 1.0, 0.0);
    ShapeLists::solidCone(baseRadius, height, 10, 10);
    glPopMatrix();
    SceneNode::render();
}

bool SpikeNode::isOpaque() const
{
    return color->isOpaque() && childrenOpaque();
}

double SpikeNode::reach() const
{
    // The cone's farthest points from its base centre: the tip or the rim.
    return std::max({height, baseRadius, SceneNode::reach()});
}
