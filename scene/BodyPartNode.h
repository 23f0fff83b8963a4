#pragma once

#include <string>

#include "scene/SceneNode.h"

class ColorSpec;

// A coloured ellipsoid centred on the node's origin. Its radii scale only the
// ellipsoid, never the children, which are drawn after it.
class BodyPartNode : public SceneNode {
public:
    // The colour is borrowed, not owned.
    BodyPartNode(double xRadius, double yRadius, double zRadius, ColorSpec* color, std::string id);

    double getXRadius() const { return xRadius; }
    double getYRadius() const { return yRadius; }
    double getZRadius() const { return zRadius; }
    ColorSpec* getColor() const { return color; }

    void render() override;
    double reach() const override;
    bool isOpaque() const override;

private:
    double xRadius;
    double yRadius;
    double zRadius;
    ColorSpec* color;
};
