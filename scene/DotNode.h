#pragma once

#include <string>

#include "scene/SceneNode.h"

class PropSpec;

// A small dark sphere that bobs once per drawn frame while its dot is in
// play, and vanishes for good once the player has eaten it.
class DotNode : public SceneNode {
public:
    // Compiles the sphere into a display list: a GL context must be current.
    DotNode(std::string id, PropSpec* spec);
    ~DotNode() override;

    // Draws nothing, and stops bobbing, once the dot is inactive.
    void render() override;

    double getBobOffset() const { return bobOffset; }

private:
    double xPos;
    double yPos;
    double bobOffset;
    double bobVelocity;
    unsigned int displayList;
    PropSpec* spec;
};
