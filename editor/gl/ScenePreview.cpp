/*
 * Turns level text into the game's scene and draws it from above or through the game's camera.
 * Drawing goes through canDraw(), which rebuilds the level, state and scene once the text is
 * marked stale. The top view is drawn either whole, by drawTop(), or in slices: beginTop() clears
 * an off-screen frame buffer and notes the first node, and stepTop() carries on from there until
 * the finished pixels go to a PictureCache. A rebuild ends the picture under way, because its
 * place is an iterator into the old scene's list.
 */
#include "editor/gl/ScenePreview.h"

// The frame buffer calls, which Mesa's libGL exports.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <chrono>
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

// The buffer names are set to zero without deleting them: they belonged to the old context, and in
// the new one the same numbers could name other objects. The old scene stays until rebuild()
// replaces it.
void ScenePreview::invalidate()
{
    stale = true;
    drawing = false;
    frameBuffer = 0;
    colourBuffer = 0;
    depthBuffer = 0;
    targetWidth = 0;
    targetHeight = 0;
}

// Needs the context current, since freeTarget() makes GL calls. The text is kept, so the next
// canDraw() builds the same level again.
void ScenePreview::release()
{
    freeTarget();
    drawing = false;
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
    drawing = false;
    // Taken down in the reverse order of building: the scene was given a pointer to the state, and
    // the state one to the level.
    sun.reset();
    scene.reset();
    state.reset();
    level.reset();
    // Cleared before parsing, so text that gives no scene isn't parsed again at every canDraw();
    // the null scene goes on answering false.
    stale = false;
    LevelSource source;
    std::istringstream in(text);
    level = LevelParser::parseAll(in, "level", source);
    // Written as !(x > 0.0) so that a NaN size is refused along with zero and negative ones.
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
    // Half the map's extent in world units: 800 pixels at a scale of 20 show 40 units, from -20 to
    // 20 around the centre.
    double halfW = view.mapWidth() / 2.0 / view.getScale();
    double halfH = view.mapHeight() / 2.0 / view.getScale();
    // With the eye at 100, the planes at 1 and 200 take in heights from 99 down to -100.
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
    // GL lights what is drawn after a light is set, so the sun goes before the nodes.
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

void ScenePreview::freeTarget()
{
    if (frameBuffer != 0) {
        glDeleteFramebuffers(1, &frameBuffer);
        glDeleteRenderbuffers(1, &colourBuffer);
        glDeleteRenderbuffers(1, &depthBuffer);
    }
    frameBuffer = 0;
    colourBuffer = 0;
    depthBuffer = 0;
    targetWidth = 0;
    targetHeight = 0;
}

// On success the frame buffer is left bound and the caller must bind 0 again; on failure the
// window's own is bound. A change of size makes new buffers, whose contents are undefined until
// cleared.
bool ScenePreview::bindTarget(int width, int height)
{
    if (frameBuffer != 0 && (width != targetWidth || height != targetHeight)) {
        freeTarget();
    }
    if (frameBuffer == 0) {
        glGenFramebuffers(1, &frameBuffer);
        glGenRenderbuffers(1, &colourBuffer);
        glGenRenderbuffers(1, &depthBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        targetWidth = width;
        targetHeight = height;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            freeTarget();
            return false;
        }
        return true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    return true;
}

bool ScenePreview::beginTop(const TopView& view, const PictureCache::Key& key)
{
    drawing = false;
    // The target has the whole window's size, not the map's, so that the viewport of
    // applyTopView() and the read offset in keep() fit it unchanged.
    if (!canDraw() || !bindTarget(view.getWindowWidth(), view.getWindowHeight())) {
        return false;
    }
    // The frame's clear colour and state, as the window's frame starts.
    GlSetup::applyFixedState();
    glViewport(0, 0, view.getWindowWidth(), view.getWindowHeight());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Once a picture, as once a frame.
    scene->advance();
    next = scene->getCamera()->getChildren().begin();
    drawingKey = key;
    drawing = true;
    return true;
}

// False means either that nodes remain or that the picture was given up; isDrawingTop() tells the
// two apart. A stale scene ends the picture here instead of being rebuilt, as `next` would point
// into the list that went.
bool ScenePreview::stepTop(const TopView& view, double seconds, PictureCache& into)
{
    if (!drawing || stale || scene == nullptr || !bindTarget(view.getWindowWidth(), view.getWindowHeight())) {
        drawing = false;
        return false;
    }
    // How many nodes go between two looks at the clock.
    const int batch = 4;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Window frames may be drawn between two steps, so state, view and sun are set anew in each.
    GlSetup::applyFixedState();
    applyTopView(view);
    const DrawContext context(*scene);
    sun->render();
    const std::list<SceneNode*>& children = scene->getCamera()->getChildren();
    int drawn = 0;
    while (next != children.end()) {
        (*next)->render();
        ++next;
        // The clock is read after nodes 4, 8, 12 and so on, so even a step of zero seconds moves
        // the picture forward.
        if (++drawn % batch == 0 && std::chrono::steady_clock::now() >= until) {
            break;
        }
    }
    bool done = next == children.end();
    if (done) {
        // Must come before the window's buffer is bound again, since keep() reads from whichever
        // is bound.
        into.keep(drawingKey, view);
        drawing = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return done;
}
