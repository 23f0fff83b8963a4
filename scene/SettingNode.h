#pragma once

#include <string>

#include "scene/SceneNode.h"

// The sea: a sandy textured floor one unit down and a translucent water
// surface at height 0, both fixed 200 x 200 squares around the origin.
// Drawn last so the water blends over everything below it.
class SettingNode : public SceneNode {
public:
    SettingNode(std::string id, double worldWidth, unsigned int floorTexture);
    ~SettingNode() override = default;

    // Draws floor and water; leaves texture and lighting state and the matrix
    // as it found them, the current colour at the water colour.
    void render() override;

    unsigned int getTexture() const { return floorTexture; }

private:
    double worldWidth;
    unsigned int floorTexture;
};
