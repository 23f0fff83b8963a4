#pragma once

#include <string>

#include "scene/SceneNode.h"

class PropSpec;

// A spinning translucent diamond in the colour of its effect, lit by an
// OpenGL light of its own while the powerup is in play.
class PowerupNode : public SceneNode {
public:
    // Passed instead of a light when every light is taken: the powerup is
    // drawn and can be taken as any other, but casts no light.
    static constexpr unsigned int NO_LIGHT = 0;

    // Enables the given light at once (unless it is NO_LIGHT); this node
    // alone uses it from then on.
    PowerupNode(std::string id, PropSpec* spec, unsigned int light);
    ~PowerupNode() override = default;

    // Draws the diamond and places the light; once the powerup is taken,
    // switches the light off instead and draws nothing.
    void render() override;
    // One frame's spin while the powerup is in play.
    // A drawn frame moves it as a tick of the world does.
    void advance() override;
    void step() override;
    // The diamond at any angle of its spin.
    bool getBound(Bounds& bound) const override;
    // Places the light, or switches it off once the powerup is taken.
    void placeLights() override;

    double getSpinAngle() const { return spinAngle; }
    unsigned int getLight() const { return light; }

private:
    // False once taken, when the light is switched off.
    bool lightUp();

    double xPos;
    double yPos;
    PropSpec* spec;
    double spinAngle;
    unsigned int light;
};
