#pragma once

#include <list>
#include <memory>
#include <string>

#include "editor/gl/PictureCache.h"

class EnvironmentalLightNode;
class SceneNode;
class GameState;
class Level;
class Scene;
class TopView;

// The level drawn by the game's own scene graph, from a copy of the level
// text: from straight above into the editor's map, or through the game's
// camera from the player's start. The scene is rebuilt when the text changes.
class ScenePreview {
public:
    ScenePreview();
    ~ScenePreview();
    ScenePreview(const ScenePreview&) = delete;
    ScenePreview& operator=(const ScenePreview&) = delete;

    // The level to show from the next drawing on.
    void show(const std::string& text);
    // The window and its GL context were replaced: build again (the old
    // context's objects went with it).
    void invalidate();
    // The window is closing: lets the scene and its GL objects go while its
    // context is still current, and builds again at the next drawing.
    void release();
    // Whether the level can be drawn: it has a world and a player.
    bool canDraw();

    // Both draw into the map part of the window and leave the projection
    // they used in place.
    void drawTop(const TopView& view);
    void drawCamera(const TopView& view);
    // The top view drawn a few nodes at a time into a picture of its own,
    // so that no frame of a big level waits for all of them: begin it, then
    // step it, each step drawing for about `seconds`, until a step returns
    // true with the picture read into `into` under `key`. Drawing the same
    // as drawTop does; false from begin when it cannot be drawn so.
    bool beginTop(const TopView& view, const PictureCache::Key& key);
    bool stepTop(const TopView& view, double seconds, PictureCache& into);
    // The key of the picture under way, while there is one.
    bool isDrawingTop(const PictureCache::Key& key) const { return drawing && drawingKey == key; }
    // The top view's projection and model-view, for marks drawn over it in
    // world units (a world point (x, y) is (x, height, y)).
    static void applyTopView(const TopView& view);

private:
    void rebuild();
    // The picture's frame buffer, made or resized for the window; false
    // when the context has none.
    bool bindTarget(int width, int height);
    void freeTarget();

    std::string text;
    bool stale = true;
    std::unique_ptr<Level> level;
    std::unique_ptr<GameState> state;
    std::unique_ptr<Scene> scene;
    // The sun alone, lighting the top view as it lights the game.
    std::unique_ptr<EnvironmentalLightNode> sun;
    // The picture under way: its frame buffer (of this window's context)
    // with colour and depth, its size, and the next node to draw into it.
    unsigned int frameBuffer = 0;
    unsigned int colourBuffer = 0;
    unsigned int depthBuffer = 0;
    int targetWidth = 0;
    int targetHeight = 0;
    bool drawing = false;
    PictureCache::Key drawingKey;
    std::list<SceneNode*>::const_iterator next;
};
