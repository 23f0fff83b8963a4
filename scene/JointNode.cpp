/*
 * Places its children through two fixed translations with an adjustable rotation between them.
 * bend and straighten only store angles; render turns them into matrices at each call, so a pose
 * must be set before drawing.
 */
#include "scene/JointNode.h"

#include <GL/gl.h>

#include <cassert>
#include <cmath>
#include <utility>

JointNode::JointNode(double pivotX, double pivotY, double pivotZ, double childX, double childY, double childZ,
                     std::string id)
    : SceneNode(std::move(id)),
      angles{0.0, 0.0, 0.0},
      pivot{pivotX, pivotY, pivotZ},
      child{childX, childY, childZ}
{
}

void JointNode::bend(double degrees, MotionType axis)
{
    assert(axis == ROLL || axis == YAW || axis == PITCH);
    // The axis is itself the index, so ROLL, YAW and PITCH must be distinct values from 0 to 2.
    angles[axis] = degrees;
}

void JointNode::straighten()
{
    angles[ROLL] = 0.0;
    angles[YAW] = 0.0;
    angles[PITCH] = 0.0;
}

double JointNode::getAngle(MotionType axis) const
{
    assert(axis == ROLL || axis == YAW || axis == PITCH);
    return angles[axis];
}

void JointNode::render()
{
    glPushMatrix();
    glTranslated(pivot[0], pivot[1], pivot[2]);
    glRotated(angles[ROLL], 1.0, 0.0, 0.0);
    glRotated(angles[YAW], 0.0, 1.0, 0.0);
    glRotated(angles[PITCH], 0.0, 0.0, 1.0);
    glTranslated(child[0], child[1], child[2]);
    SceneNode::render();
    glPopMatrix();
}

double JointNode::reach() const
{
    const double toPivot = std::sqrt(pivot[0] * pivot[0] + pivot[1] * pivot[1] + pivot[2] * pivot[2]);
    const double toChild = std::sqrt(child[0] * child[0] + child[1] * child[1] + child[2] * child[2]);
    // An upper limit, reached when all parts line up: pivot (3, 4, 0), child (0, 0, 2) and
    // children reaching 1 give 5 + 2 + 1 = 8.
    return toPivot + toChild + SceneNode::reach();
}
