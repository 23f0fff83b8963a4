#include "scene/GhostNode.h"

#include <GL/gl.h>

#include "scene/ColorTracking.h"
#include "scene/DinoNode.h"
#include "scene/DrawContext.h"
#include "scene/DrawShortcuts.h"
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
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT);
    glEnable(GL_BLEND);
    // One opacity for every part, whatever alpha its colour has.
    glBlendColor(0.0f, 0.0f, 0.0f, OPACITY);
    glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
    glDepthMask(GL_FALSE);
    // Lit by the sun alone, which gives its roundness: each powerup's light
    // would cost another pass over every vertex, on the drawing thread.
    for (int light = 1; light < LIGHTS; ++light) {
        glDisable(static_cast<GLenum>(GL_LIGHT0 + light));
    }
    // Seen through, a coarse part's facets hardly show; its vertices and
    // triangles are most of what the ghost costs a frame.
    DrawShortcuts coarse = DrawShortcuts::current();
    coarse.roundSlicesAtMost = SLICES;
    {
        const DrawContext drawing(coarse, DrawContext::objects());
        dino->render();
    }
    glPopAttrib();
    // The pop gave back the material the ghost's last colour had replaced.
    refreshColorTracking();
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
