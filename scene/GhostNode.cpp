#include "scene/GhostNode.h"

#include <GL/gl.h>

#include "scene/DinoNode.h"
#include "sim/DinoState.h"

// DinoNode only reads its state, so the ghost's is never changed here.
GhostNode::GhostNode(const DinoState* state)
    : SceneNode("GHOST"),
      dino(std::make_unique<DinoNode>("GHOST_DINO", const_cast<DinoState*>(state)))
{
}

GhostNode::~GhostNode() = default;

void GhostNode::render()
{
    if (!shown) {
        return;
    }
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    // One opacity for every part, whatever alpha its colour has.
    glBlendColor(0.0f, 0.0f, 0.0f, OPACITY);
    glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
    glDepthMask(GL_FALSE);
    dino->render();
    glPopAttrib();
}

void GhostNode::advance()
{
    dino->advance();
}

bool GhostNode::getBound(Bounds& bound) const
{
    return dino->getBound(bound);
}

bool GhostNode::isOpaque() const
{
    return false;
}
