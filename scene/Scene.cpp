/*
 * Builds the world's node tree from a game state and then drives it by passing calls down from the
 * root. The root owns every node through the child lists; the camera, player and NPC pointers kept
 * here only borrow from that tree. Moving and drawing are separate: advance, or advancePoses
 * together with step, changes the nodes, and render draws them. The two textures belong to the
 * scene, and nodes receive only their names.
 */
#include "scene/Scene.h"

#include <GL/gl.h>

#include <cassert>
#include <vector>

#include "app/Config.h"
#include "assets/readtex.h"
#include "scene/BoxNode.h"
#include "scene/CameraNode.h"
#include "scene/DinoNode.h"
#include "scene/DotNode.h"
#include "scene/DrawContext.h"
#include "scene/EnvironmentalLightNode.h"
#include "scene/GlObjects.h"
#include "scene/IslandNode.h"
#include "scene/ObjNode.h"
#include "scene/PowerupNode.h"
#include "scene/SettingNode.h"
#include "sim/GameState.h"
#include "sim/PropSpec.h"

namespace {
// Returns a new node that the caller must hand to a parent. Each kind allowed in the props list
// needs a case here, because the default yields null, which addChild must not be given.
SceneNode* propNode(PropSpec* spec, unsigned int floorTexture, unsigned int wallTexture)
{
    switch (spec->getType()) {
    case PropType::ISLAND:
        return new IslandNode("ISLAND", spec, floorTexture);
    case PropType::BOX:
        return new BoxNode("BOX", spec, wallTexture);
    case PropType::TORCH:
        return new ObjNode("TORCH", spec);
    case PropType::THRONE:
        return new ObjNode("THRONE", spec);
    case PropType::TROPHY:
        return new ObjNode("TROPHY", spec);
    default:
        assert(false && "the props list holds only islands, boxes and model props");
        return nullptr;
    }
}
}  // namespace

unsigned int Scene::loadTexture(const char* path, int components)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    LoadRGBMipmaps(path, components);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A new texture's default minifying filter needs a full set of mipmaps; GL_LINEAR samples the
    // base level alone. The texture is still bound on return.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return name;
}

Scene::Scene(GameState* initial)
    : drawShortcuts(),
      glObjects(std::make_unique<GlObjects>()),
      root(nullptr),
      camera(nullptr),
      playerNode(nullptr),
      npcNodes(),
      floorTexture(0),
      wallTexture(0)
{
    // The game's frames: detail follows size.
    drawShortcuts.detailBySize = true;
    // ShapeLists finds its shared lists and shortcuts through the current DrawContext, so this
    // stands before any node is built and lasts to the end of the constructor.
    const DrawContext building(*this);
    floorTexture = loadTexture(Config::OCEAN_FLOOR_TEXTURE, 3);
    wallTexture = loadTexture(Config::WALL_TEXTURE, 1);

    root = new EnvironmentalLightNode("ENVIRO_LIGHT", initial->getWorldWidth() * 0.5, initial->getWorldHeight() * 0.5);
    playerNode = new DinoNode("PLAYER_ROOT", initial->getPlayerState());
    camera = new CameraNode("CAMERA", playerNode);
    root->addChild(camera);
    camera->addChild(playerNode);

    if (std::list<DinoState*>* bots = initial->getNPCStates()) {
        for (DinoState* state : *bots) {
            DinoNode* bot = new DinoNode("NPC", state);
            npcNodes.push_back(bot);
            camera->addChild(bot);
        }
    }
    if (std::list<PropSpec*>* props = initial->getPropsAdded()) {
        for (PropSpec* spec : *props) {
            camera->addChild(propNode(spec, floorTexture, wallTexture));
        }
    }
    if (std::list<PropSpec*>* dots = initial->getDots()) {
        for (PropSpec* spec : *dots) {
            camera->addChild(new DotNode("DOT", spec));
        }
    }
    // Light 0 is the sun's; each powerup takes the lowest free one of the rest.
    std::vector<unsigned int> lightPool = {GL_LIGHT7, GL_LIGHT6, GL_LIGHT5, GL_LIGHT4, GL_LIGHT3, GL_LIGHT2, GL_LIGHT1};
    // The whole pool is this scene's: a scene built earlier in this window
    // (the campaign's last level, the editor's last preview) left its
    // powerups' lights on.
    for (unsigned int light : lightPool) {
        // This must come before the nodes are made: each PowerupNode enables its light in its
        // constructor, and a later disable would put it out.
        glDisable(light);
    }
    if (std::list<PropSpec*>* powerups = initial->getPowerups()) {
        for (PropSpec* spec : *powerups) {
            unsigned int light = PowerupNode::NO_LIGHT;
            if (!lightPool.empty()) {
                // The pool is listed from high to low so that taking from the back gives GL_LIGHT1
                // first. With nine powerups, the first seven get lights 1 to 7 and the last two
                // NO_LIGHT. A light is not handed on when its powerup is taken.
                light = lightPool.back();
                lightPool.pop_back();
            }
            camera->addChild(new PowerupNode("P-UP", spec, light));
        }
    }
    // Children draw in insertion order, so any new node must be added above this line to be seen
    // through the water.
    camera->addChild(new SettingNode("SETTING", initial->getWorldWidth(), floorTexture));
}

Scene::~Scene()
{
    // Deletes the whole tree, since each node deletes its children. The NPC pointers dangle from
    // here on and are only cleared, not deleted.
    delete root;
    npcNodes.clear();
    const GLuint textures[2] = {floorTexture, wallTexture};
    glDeleteTextures(2, textures);
}

void Scene::advance()
{
    const DrawContext advancing(*this);
    root->advance();
}

void Scene::advancePoses()
{
    // Goes straight to the dinosaurs and leaves the rest of the tree to step. Use this pair or
    // advance, not both: a powerup's advance runs its step, so it would spin twice.
    playerNode->advance();
    for (DinoNode* npc : npcNodes) {
        npc->advance();
    }
}

void Scene::step()
{
    root->step();
}

void Scene::render()
{
    const DrawContext drawing(*this);
    root->render();
}

void Scene::update(GameState* current)
{
    (void)current;
}

// This and the next three only forward to the camera node; the scene keeps no zoom or height of
// its own.
void Scene::zoomIn()
{
    camera->zoomIn();
}

void Scene::zoomOut()
{
    camera->zoomOut();
}

void Scene::liftCam()
{
    camera->raise();
}

void Scene::dropCam()
{
    camera->lower();
}
