#pragma once

#include <string>

#include "scene/SceneNode.h"

class ColorSpec;

// Where a spike's tip points, in a frame with the head toward -X, up +Y and
// the animal's left +Z. Int-sized, so any stored value is a valid one.
enum SpikeOrientation : int {
    POINTING_UP = 0,     // (0, 1, 0)
    POINTING_BACK = 1,   // (1, 0, 0), toward the tail
    POINTING_LEFT = 2,   // back, up and to the left
    POINTING_RIGHT = 3,  // back, up and to the right; also any unknown value
};

// A coloured cone with its base disk centred on the node's origin and its tip
// in one of four fixed directions. Children are drawn after it, unrotated.
class SpikeNode : public SceneNode {
public:
    // The colour is borrowed, not owned.
    SpikeNode(double baseRadius, double height, SpikeOrientation orientation, ColorSpec* color, std::string id);

    double getBaseRadius() const { return baseRadius; }
    double getHeight() const { return height; }
    SpikeOrientation getOrientation() const { return orientation; }
    ColorSpec* getColor() const { return color; }

    void render() override;
    double reach() const override;
    bool isOpaque() const override;

private:
    double baseRadius;
    double height;
    ColorSpec* color;
    SpikeOrientation orientation;
};
