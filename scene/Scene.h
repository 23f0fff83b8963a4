#pragma once

#include <list>

class CameraNode;
class DinoNode;
class GameState;
class SceneNode;

// The world's scene graph, built once from the first snapshot: the sun at
// the root, the camera below it, and below the camera the dinosaurs, the
// props, the dots, the powerups and last the sea. Nodes read the live states
// and props, so the tree never changes during a run.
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
    SceneNode* root;
    CameraNode* camera;
    DinoNode* playerNode;
    std::list<DinoNode*> npcNodes;
    unsigned int floorTexture;
    unsigned int wallTexture;
};
