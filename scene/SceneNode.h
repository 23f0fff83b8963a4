#pragma once

#include <list>
#include <string>

#include "scene/Bounds.h"

// Axis of a joint bend, in the joint's frame: X, Y and Z.
enum MotionType { ROLL = 0, YAW = 1, PITCH = 2 };

// Base of every drawable node. A node owns its children and draws them in
// insertion order; it leaves the modelview matrix as it found it.
class SceneNode {
public:
    explicit SceneNode(std::string id);
    virtual ~SceneNode();

    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    // Draws every child in insertion order; draws nothing itself.
    virtual void render();

    // A box in the parent's frame that holds everything render would draw
    // next, children included; false when the node cannot say, and it is
    // then always drawn.
    virtual bool getBound(Bounds& bound) const;
    // Stands in for render when the bound lies wholly outside the view: does
    // what the rest of the picture depends on (animation, bobbing, spin,
    // lights) and draws nothing. Does nothing here.
    virtual void renderUnseen();
    // How far from the node's origin anything drawn by it or below it can
    // lie, at any angles of the joints below; here the farthest child's.
    virtual double reach() const;
    // True when everything render draws has alpha 1 throughout, so blending
    // cannot change a pixel of it; false when the node cannot say.
    virtual bool isOpaque() const;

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
