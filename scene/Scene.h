#pragma once

#include <list>
#include <memory>

#include "scene/DrawShortcuts.h"

class CameraNode;
class DinoNode;
class GameState;
class GlObjects;
class SceneNode;

// The world's scene graph, built once from the first snapshot: the sun at
// the root, the camera below it, and below the camera the dinosaurs, the
// props, the dots, the powerups and last the sea. Nodes read the live states
// and props, so the tree never changes during a run. The scene holds the GL
// objects its nodes share and its own drawing shortcuts; it belongs to the
// context current when it is built, which must be current when it goes.
class Scene {
public:
    // Loads the two textures and builds the whole tree; a GL context must be
    // current. The snapshot is not kept. The first seven powerups get lights
    // 1 to 7; any beyond have no light of their own.
    explicit Scene(GameState* initial);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Loads a texture file into a new texture object, wrapping and smoothing
    // it as the world does. An unreadable file leaves the object empty.
    static unsigned int loadTexture(const char* path, int components);

    // Moves the whole graph on by one drawn frame (the bobs, the spins, the
    // dinosaurs' poses), seen or not; the display callback runs it before
    // drawing. Makes no GL call.
    void advance();
    // For a scene that keeps the world's time: what follows the wall clock
    // (the dinosaurs' poses) moves once per drawn frame, what moves with the
    // world (the bobs and spins) once per tick. Neither makes a GL call.
    void advancePoses();
    void step();
    // Draws the graph under the modelview the caller loaded, culled; moves
    // nothing, so drawing a frame twice draws the same picture.
    void render();
    // Nothing to do: the nodes read the live world.
    void update(GameState* current);

    // The shortcuts its advance and render draw with (DrawContext); all on
    // unless changed here.
    DrawShortcuts& shortcuts() { return drawShortcuts; }
    const DrawShortcuts& getShortcuts() const { return drawShortcuts; }
    // The display lists its nodes share in its context.
    GlObjects& getGlObjects() const { return *glObjects; }

    void zoomIn();
    void zoomOut();
    void liftCam();
    void dropCam();

    SceneNode* getRoot() const { return root; }
    CameraNode* getCamera() const { return camera; }
    DinoNode* getPlayerNode() const { return playerNode; }
    const std::list<DinoNode*>& getNPCNodes() const { return npcNodes; }
    unsigned int getFloorTexture() const { return floorTexture; }
    unsigned int getWallTexture() const { return wallTexture; }

private:
    DrawShortcuts drawShortcuts;
    // Declared before the tree, so that it outlives the nodes whose lists call it.
    std::unique_ptr<GlObjects> glObjects;
    SceneNode* root;
    CameraNode* camera;
    DinoNode* playerNode;
    std::list<DinoNode*> npcNodes;
    unsigned int floorTexture;
    unsigned int wallTexture;
};
