#include "editor/gl/ScenePreview.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <sstream>

#include "editor/TopView.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "scene/CameraNode.h"
#include "scene/DrawContext.h"
#include "scene/EnvironmentalLightNode.h"
#include "scene/GlSetup.h"
#include "scene/Scene.h"
#include "sim/GameState.h"

namespace {
// Height of the eye above the water; everything drawn lies well below it.
const double EYE_HEIGHT = 100.0;
}  // namespace

ScenePreview::ScenePreview() = default;

ScenePreview::~ScenePreview()
{
    scene.reset();
    state.reset();
    level.reset();
}

void ScenePreview::release()
{
    stale = true;
    sun.reset();
    scene.reset();
    state.reset();
    level.reset();
}

void ScenePreview::show(const std::string& levelText)
{
    if (levelText != text) {
        text = levelText;
        stale = true;
    }
}

void ScenePreview::rebuild()
{
    release();
    stale = false;
    LevelSource source;
    std::istringstream in(text);
    level = LevelParser::parseAll(in, "level", source);
    if (level->getInitPCState() == nullptr || !(level->getWidth() > 0.0) || !(level->getHeight() > 0.0)) {
        return;
    }
    state.reset(new GameState(level.get()));
    scene.reset(new Scene(state.get()));
    sun.reset(new EnvironmentalLightNode("SUN", level->getWidth() * 0.5, level->getHeight() * 0.5));
}

bool ScenePreview::canDraw()
{
    if (stale) {
        rebuild();
    }
    return scene != nullptr;
}

void ScenePreview::applyTopView(const TopView& view)
{
    glViewport(0, TopView::STRIP_HEIGHT, view.mapWidth(), view.mapHeight());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    double halfW = view.mapWidth() / 2.0 / view.getScale();
    double halfH = view.mapHeight() / 2.0 / view.getScale();
    glOrtho(-halfW, halfW, -halfH, halfH, 1.0, 2.0 * EYE_HEIGHT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Looking down with the world's y up the screen puts its x growing to
    // the left, as the game's camera shows it.
    gluLookAt(view.getCentreX(), EYE_HEIGHT, view.getCentreY(), view.getCentreX(), 0.0, view.getCentreY(), 0.0, 0.0,
              1.0);
}

void ScenePreview::drawTop(const TopView& view)
{
    if (!canDraw()) {
        return;
    }
    applyTopView(view);
    scene->advance();
    // The scene's shortcuts and shared lists, for its nodes drawn one by one.
    const DrawContext drawing(*scene);
    sun->render();
    for (SceneNode* child : scene->getCamera()->getChildren()) {
        child->render();
    }
}

void ScenePreview::drawCamera(const TopView& view)
{
    if (!canDraw()) {
        return;
    }
    GlSetup::applyProjection(view.mapWidth(), view.mapHeight());
    glViewport(0, TopView::STRIP_HEIGHT, view.mapWidth(), view.mapHeight());
    scene->render();
}
