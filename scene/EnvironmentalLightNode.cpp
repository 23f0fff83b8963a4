/*
 * Turns on light 0 when built, then sends its colours and direction again at each render, ahead of
 * the children.
 */
#include "scene/EnvironmentalLightNode.h"

#include <GL/gl.h>

#include <utility>

#include "app/Config.h"

EnvironmentalLightNode::EnvironmentalLightNode(std::string id, double x, double z)
    : SceneNode(std::move(id)),
      lightX(x),
      lightZ(z)
{
    // Needs a current GL context, so the window must be open before this node is built.
    glEnable(GL_LIGHT0);
}

void EnvironmentalLightNode::render()
{
    glLightfv(GL_LIGHT0, GL_AMBIENT, Config::SUNLIGHT_AMB);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, Config::SUNLIGHT_DIF);
    glLightfv(GL_LIGHT0, GL_SPECULAR, Config::SUNLIGHT_SPEC);
    // w = 0: a direction, not a place.
    const float position[4] = {static_cast<float>(lightX), 100.0f, static_cast<float>(lightZ), 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    SceneNode::render();
}
