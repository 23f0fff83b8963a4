#pragma once

#include "scene/DrawShortcuts.h"

class GlObjects;
class Scene;

// What the nodes draw with while a scene is built or drawn: its drawing
// shortcuts and the GL objects of its context. The scene makes one around
// its constructor, advance and render; whoever draws a scene's nodes
// directly makes one for the scene. Outside any, the nodes draw with every
// shortcut on and share no compiled shapes. One lives on the stack, and the
// one it covered comes back when it goes.
class DrawContext {
public:
    explicit DrawContext(const Scene& scene);
    // objects may be null: nothing is shared, every shape is drawn or
    // recorded where it is used.
    DrawContext(const DrawShortcuts& shortcuts, GlObjects* objects);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    static const DrawShortcuts& shortcuts();
    // Null outside a scene, or for one drawn with no shared objects.
    static GlObjects* objects();

private:
    const DrawShortcuts& ownShortcuts;
    GlObjects* ownObjects;
    const DrawContext* covered;
    static const DrawContext* innermost;
};
