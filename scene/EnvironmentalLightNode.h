#pragma once

#include <string>

#include "scene/SceneNode.h"

// The sun: light 0, white and directional, set before anything else draws.
// Its direction is given under the identity modelview, so it is fixed
// relative to the eye and turns with the camera.
class EnvironmentalLightNode : public SceneNode {
public:
    // Enables light 0 at once; it stays on for the rest of the run.
    EnvironmentalLightNode(std::string id, double lightX, double lightZ);
    ~EnvironmentalLightNode() override = default;

    void render() override;

private:
    double lightX;
    double lightZ;
};
