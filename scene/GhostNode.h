#pragma once

#include <memory>

#include "scene/SceneNode.h"

class DinoNode;
class DinoState;

// A kept run's dinosaur drawn beside the live one: the player's model, posed
// as the ghost moves, see-through and writing no depth, so it hides nothing
// of the world; it lights nothing and casts nothing. Shown or hidden by the
// player; hidden it draws nothing.
class GhostNode : public SceneNode {
public:
    // How much of the ghost's colour covers what lies behind it.
    static constexpr float OPACITY = 0.4f;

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
    std::unique_ptr<DinoNode> dino;
    bool shown = true;
};
