/*
 * Draws the children from a shifted origin; the matrix push and pop keep the shift from reaching
 * whatever is drawn next.
 */
#include "scene/TranslationNode.h"

#include <GL/gl.h>

#include <cmath>
#include <utility>

TranslationNode::TranslationNode(double tx, double ty, double tz, std::string id)
    : SceneNode(std::move(id)),
      x(tx),
      y(ty),
      z(tz)
{
}

void TranslationNode::setTranslation(double tx, double ty, double tz)
{
    x = tx;
    y = ty;
    z = tz;
}

void TranslationNode::render()
{
    glPushMatrix();
    glTranslated(x, y, z);
    SceneNode::render();
    glPopMatrix();
}

double TranslationNode::reach() const
{
    // An upper bound by the triangle inequality: shift (3, 4, 0) and child reach 2 give 7.
    return std::sqrt(x * x + y * y + z * z) + SceneNode::reach();
}
