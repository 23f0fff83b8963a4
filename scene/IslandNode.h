#pragma once

#include <GL/glu.h>

#include <string>

#include "scene/SceneNode.h"

class PropSpec;
struct PropFootprint;

// An island: a sand-textured ellipsoid centred on the sea floor, so that only
// its cap rises above the water. Its sizes are its half-extents.
class IslandNode : public SceneNode {
public:
    // Copies the prop's place and sizes; the prop is not kept.
    IslandNode(std::string id, PropSpec* spec, unsigned int texture);
    ~IslandNode() override;

    // Draws the ellipsoid; leaves lighting, texture state and matrix as found.
    void render() override;
    bool getBound(Bounds& bound) const override;
    bool isOpaque() const override;
    // Islands of one texture and no children draw alike: a run of them sets
    // the material, colour and texture once.
    bool drawsAlike(const SceneNode& other) const override;
    void beginRun() override;
    void renderInRun() override;
    void endRun() override;

    unsigned int getTexture() const { return texture; }

private:
    // The sand's material, texture and colour; the caller saves the state.
    void setLook() const;
    // The ellipsoid under the current state and matrix.
    void drawShape();

    IslandNode(std::string id, const PropFootprint& footprint, unsigned int texture);

    double xPos;
    double yPos;
    double xDim;
    double yDim;
    double height;
    unsigned int texture;
    GLUquadric* quadric;
};
