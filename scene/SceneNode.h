#pragma once

#include <list>
#include <string>

#include "scene/Bounds.h"

// Axis of a joint bend, in the joint's frame: X, Y and Z.
enum MotionType { ROLL = 0, YAW = 1, PITCH = 2 };

// Base of every drawable node. A node owns its children and draws them in
// insertion order; it leaves the modelview matrix as it found it. What moves
// once per drawn frame moves in advance, before culling; render only draws.
class SceneNode {
public:
    explicit SceneNode(std::string id);
    virtual ~SceneNode();

    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    // Draws every child in insertion order; draws nothing itself.
    virtual void render();
    // Moves on by one drawn frame whatever changes with the frames (a bob, a
    // spin, an animation's pose), seen or not; here, every child's. Makes no
    // GL call.
    virtual void advance();
    // Moves on by one tick of the world what moves with the world (a bob, a
    // spin), for a scene that keeps the world's time rather than the frames';
    // here, every child's. Makes no GL call.
    virtual void step();

    // A box in the parent's frame that holds everything render draws,
    // children included; false when the node cannot say, and it is then
    // always drawn.
    virtual bool getBound(Bounds& bound) const;
    // Sets the lights the node casts, as render would, for a node left
    // undrawn: its light still falls on what is drawn. Nothing here.
    virtual void placeLights();
    // How far from the node's origin anything drawn by it or below it can
    // lie, at any angles of the joints below; here the farthest child's.
    virtual double reach() const;
    // True when everything render draws has alpha 1 throughout, so blending
    // cannot change a pixel of it; false when the node cannot say.
    virtual bool isOpaque() const;
    // A box in the parent's frame that render fills and draws all round,
    // opaque, so that it hides whatever lies wholly behind it; false when
    // there is none.
    virtual bool getSolid(Bounds& solid) const;

    // Nodes of one kind that draw alike (the same material, colour and
    // texture) can share that state: for a run of them in a child list, the
    // first one's beginRun sets it, each one's renderInRun draws only what is
    // its own, and the first one's endRun restores what render would have.
    // Every node here draws alone.
    virtual bool drawsAlike(const SceneNode& other) const;
    virtual void beginRun();
    virtual void renderInRun();
    virtual void endRun();

    // Appends a child; this node takes ownership. The child must not be null.
    void addChild(SceneNode* child);

    std::string getID() const;

    // Empties the child list without deleting the children and hands them to
    // the caller, for structures whose nodes have several parents.
    std::list<SceneNode*> releaseChildren();

    // The children in drawing order, for inspection.
    const std::list<SceneNode*>& getChildren() const { return children; }

protected:
    // Whether every child is opaque, for nodes that draw nothing of their own.
    bool childrenOpaque() const;

private:
    std::list<SceneNode*> children;
    std::string id;
};
