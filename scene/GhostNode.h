#pragma once

#include <memory>

#include "scene/SceneNode.h"

class DinoNode;
class DinoState;

// A kept run's dinosaur drawn beside the live one: the player's model, posed
// as the ghost moves, see-through and writing no depth, so it hides nothing
// of the world; it lights nothing and casts nothing. Drawn more cheaply than
// the player: coarser round parts, lit by the sun alone. Shown or hidden by
// the player; hidden it draws nothing.
class GhostNode : public SceneNode {
public:
    // How much of the ghost's colour covers what lies behind it.
    static constexpr float OPACITY = 0.4f;
    // The most slices a round part of the ghost is drawn with (the player's
    // take 20): a twelfth of a sphere's triangles, which, seen through,
    // look much alike.
    static constexpr int SLICES = 6;

    // The state belongs to the ghost's own engine and outlives the node.
    explicit GhostNode(const DinoState* state);
    ~GhostNode() override;

    void render() override;
    void advance() override;
    bool getBound(Bounds& bound) const override;
    bool isOpaque() const override;

    void setShown(bool show) { shown = show; }
    bool isShown() const { return shown; }

private:
    // The fixed pipeline's lights; the sun's is the first.
    static constexpr int LIGHTS = 8;

    std::unique_ptr<DinoNode> dino;
    bool shown = true;
};
