#include "scene/SceneNode.h"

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
    released.swap(children);
    return released;
}
