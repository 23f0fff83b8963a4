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

    // Draws nothing once the dot is inactive.
    void render() override;
    // One frame's bob; an inactive dot stops bobbing.
    // A drawn frame moves it as a tick of the world does.
    void advance() override;
    void step() override;
    bool getBound(Bounds& bound) const override;
    bool isOpaque() const override;
    // Every dot draws alike: a run of them sets the material and colour once.
    bool drawsAlike(const SceneNode& other) const override;
    void beginRun() override;
    void renderInRun() override;
    void endRun() override;

    double getBobOffset() const { return bobOffset; }

private:
    // One frame's bob: a spring towards the rest height.
    static void bob(double& offset, double& velocity);

    double xPos;
    double yPos;
    double bobOffset;
    double bobVelocity;
    unsigned int displayList;
    PropSpec* spec;
};
