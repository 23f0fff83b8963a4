#pragma once

#include "scene/SceneNode.h"

// One drawn frame of a node on its own, as the scene runs every frame: the
// node advances, then draws.
inline void drawFrame(SceneNode& node)
{
    node.advance();
    node.render();
}
