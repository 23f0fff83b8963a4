#pragma once

#include <string>

#include "scene/SceneNode.h"

// An articulation: moves to its pivot, turns about X, then Y, then Z, and
// moves on by the child translation in the turned frame. The angles are
// degrees and persist until the next bend or straighten.
class JointNode : public SceneNode {
public:
    JointNode(double pivotX, double pivotY, double pivotZ, double childX, double childY, double childZ, std::string id);

    // Replaces the angle about one axis; the other two stay.
    void bend(double degrees, MotionType axis);
    // All three angles back to 0.
    void straighten();
    double getAngle(MotionType axis) const;

    void render() override;
    // The pivot's and the child translation's lengths add up at any angles.
    double reach() const override;
    bool isOpaque() const override { return childrenOpaque(); }

private:
    double angles[3];
    double pivot[3];
    double child[3];
};
