#pragma once

#include <memory>
#include <string>

class EnvironmentalLightNode;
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
    // The window and its GL context were replaced: build again.
    void invalidate() { stale = true; }
    // The window is closing: lets the scene and its GL objects go while its
    // context is still current, and builds again at the next drawing.
    void release();
    // Whether the level can be drawn: it has a world and a player.
    bool canDraw();

    // Both draw into the map part of the window and leave the projection
    // they used in place.
    void drawTop(const TopView& view);
    void drawCamera(const TopView& view);
    // The top view's projection and model-view, for marks drawn over it in
    // world units (a world point (x, y) is (x, height, y)).
    static void applyTopView(const TopView& view);

private:
    void rebuild();

    std::string text;
    bool stale = true;
    std::unique_ptr<Level> level;
    std::unique_ptr<GameState> state;
    std::unique_ptr<Scene> scene;
    // The sun alone, lighting the top view as it lights the game.
    std::unique_ptr<EnvironmentalLightNode> sun;
};
