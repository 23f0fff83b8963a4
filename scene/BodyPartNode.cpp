#include "scene/BodyPartNode.h"

#include <GL/glut.h>

#include <utility>

#include "scene/ColorSpec.h"

BodyPartNode::BodyPartNode(double rx, double ry, double rz, ColorSpec* c, std::string id)
    : SceneNode(std::move(id)), xRadius(rx), yRadius(ry), zRadius(rz), color(c)
{
}

void BodyPartNode::render()
{
    glPushMatrix();
    color->set();
    glScaled(xRadius, yRadius, zRadius);
    glutSolidSphere(1.0, 20, 20);
    glPopMatrix();
    SceneNode::render();
}
