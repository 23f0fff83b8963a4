/*
 * Holds the child list and the default behaviour that node classes override. Drawing and moving
 * pass down the tree in insertion order, while the queries used for culling and state sharing
 * answer cautiously: no box, not opaque, not alike. An override that still wants its children
 * handled must call the base method or walk them itself.
 */
#include "scene/SceneNode.h"

#include <algorithm>
#include <utility>

SceneNode::SceneNode(std::string identifier) : children(), id(std::move(identifier)) {}

SceneNode::~SceneNode()
{
    for (SceneNode* child : children) {
        delete child;
    }
}

void SceneNode::render()
{
    for (SceneNode* child : children) {
        child->render();
    }
}

bool SceneNode::getBound(Bounds& bound) const
{
    (void)bound;
    return false;
}

void SceneNode::step()
{
    for (SceneNode* child : children) {
        child->step();
    }
}

void SceneNode::advance()
{
    for (SceneNode* child : children) {
        child->advance();
    }
}

void SceneNode::placeLights() {}

double SceneNode::reach() const
{
    // A node without children reaches 0, so one that draws something must override this.
    double farthest = 0.0;
    for (const SceneNode* child : children) {
        farthest = std::max(farthest, child->reach());
    }
    return farthest;
}

bool SceneNode::isOpaque() const
{
    return false;
}

bool SceneNode::getSolid(Bounds&) const
{
    return false;
}

bool SceneNode::drawsAlike(const SceneNode&) const
{
    return false;
}

void SceneNode::beginRun() {}

void SceneNode::renderInRun()
{
    render();
}

void SceneNode::endRun() {}

bool SceneNode::childrenOpaque() const
{
    // True for an empty list as well.
    return std::all_of(children.begin(), children.end(), [](const SceneNode* child) { return child->isOpaque(); });
}

void SceneNode::addChild(SceneNode* child)
{
    children.push_back(child);
}

std::string SceneNode::getID() const
{
    return id;
}

std::list<SceneNode*> SceneNode::releaseChildren()
{
    std::list<SceneNode*> released;
    // The swap leaves this node empty, so its destructor no longer deletes the children; the
    // caller must.
    released.swap(children);
    return released;
}
