#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include "DinoTestSupport.h"
#include "scene/DrawContext.h"
#include "scene/DrawShortcuts.h"
#include "scene/GlObjects.h"
#include "scene/GlSetup.h"
#include "scene/SceneNode.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"
#include "support/GlContext.h"

// Draws a node of the test's under the camera without owning it.
class Borrowed : public SceneNode {
public:
    explicit Borrowed(SceneNode* node) : SceneNode(node->getID()), node(node) {}
    void render() override { node->render(); }
    void advance() override { node->advance(); }
    void placeLights() override { node->placeLights(); }
    bool getBound(Bounds& bound) const override { return node->getBound(bound); }
    bool isOpaque() const override { return node->isOpaque(); }

private:
    SceneNode* node;
};

// The game's fixed state and view with every drawing shortcut on (each test's
// own, under a context of its own GL objects), and the
// player at (5, 5) heading along +x: the default camera sits at (2, 2, 5)
// and looks at (5, 0, 5), through the game's 70-degree view.
class CameraFrameTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        GlSetup::applyFixedState();
        GlSetup::applyProjection(800, 600);
    }
    void TearDown() override
    {
        glPopAttrib();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        GlTest::TearDown();
    }

    // What the test's nodes draw with, as a scene's would: a test changes
    // its own shortcuts, which last as long as the test.
    DrawShortcuts shortcuts;
    GlObjects objects;
    DrawContext drawing{shortcuts, &objects};
    InDataDir inData;
    DinoState playerState{new Orientation(5.0, 5.0, 0.0), PLAYER};
    ClockedDino player{&playerState};
};
