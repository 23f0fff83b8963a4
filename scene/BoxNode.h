#pragma once

#include <string>

#include "scene/SceneNode.h"

class PropSpec;
struct PropFootprint;

// A wall block: a stone-textured box standing on the sea floor and reaching
// one unit above the water. Its sizes are its full side lengths.
class BoxNode : public SceneNode {
public:
    // Copies the prop's place and sizes; the prop is not kept.
    BoxNode(std::string id, PropSpec* spec, unsigned int texture);
    ~BoxNode() override = default;

    // Draws the box; restores the texture state and the matrix, but leaves
    // the front material's ambient and diffuse at the box's.
    void render() override;
    bool getBound(Bounds& bound) const override;
    bool isOpaque() const override;
    // The box itself: six faces in an opaque colour.
    bool getSolid(Bounds& solid) const override;
    // Boxes of one texture and no children draw alike: a run of them sets
    // the texture, material and colour once.
    bool drawsAlike(const SceneNode& other) const override;
    void beginRun() override;
    void renderInRun() override;
    void endRun() override;

    unsigned int getTexture() const { return texture; }

private:
    // The wall's texture, material and colour; the caller saves the texture state.
    void setLook() const;
    // The six faces, placed and sized, under the current state.
    void drawShape() const;

    BoxNode(std::string id, const PropFootprint& footprint, unsigned int texture);

    double xPos;
    double yPos;
    double xDim;
    double yDim;
    double height;
    unsigned int texture;
};
