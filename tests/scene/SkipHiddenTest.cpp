// The camera skips a child whose bound lies wholly outside the view: it sends
// no geometry, yet keeps what the rest of the picture depends on.
#define GL_GLEXT_PROTOTYPES
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>

#include "CameraFrame.h"
#include "DinoTestSupport.h"
#include "WorldFeedback.h"
#include "app/Config.h"
#include "scene/BoxNode.h"
#include "scene/CameraNode.h"
#include "scene/DotNode.h"
#include "scene/DrawShortcuts.h"
#include "scene/GlSetup.h"
#include "scene/IslandNode.h"
#include "scene/JointNode.h"
#include "scene/PowerupNode.h"
#include "scene/TranslationNode.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"
#include "sim/PropSpec.h"
#include "support/GlContext.h"

namespace {

// A child that reports a bound and counts how it was visited.
class CountingNode : public SceneNode {
public:
    // Starts with both counters at zero, so a fresh node per frame lets a test read them as yes or
    // no.
    explicit CountingNode(const Bounds& b) : SceneNode("COUNTING"), bound(b) {}
    void render() override { ++drawn; }
    // A skipped child is expected to get this call in place of render(), so one frame should leave
    // drawn and unseen at 1 and 0, or at 0 and 1.
    void placeLights() override { ++unseen; }
    bool getBound(Bounds& out) const override
    {
        out = bound;
        return true;
    }
    Bounds bound;
    int drawn = 0;
    int unseen = 0;
};

// Builds a cube from its centre and half its edge: box(8, 0, 5, 0.5) spans 7.5 to 8.5 in x.
Bounds box(double x, double y, double z, double half)
{
    Bounds b;
    b.centre[0] = x;
    b.centre[1] = y;
    b.centre[2] = z;
    b.half[0] = b.half[1] = b.half[2] = half;
    return b;
}

class SkipHiddenTest : public CameraFrameTest {
protected:
    // One frame of the camera with the given child; returns the primitives
    // that reached the GL, clipped away or not.
    GLuint frameWith(SceneNode* child)
    {
        CameraNode camera("CAMERA", &player.node);
        // The nodes passed in are locals of the tests and outlive this camera, so the camera gets
        // a heap-allocated wrapper and not the node itself.
        camera.addChild(new Borrowed(child));
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        GLuint query = 0;
        glGenQueries(1, &query);
        // This counter sits ahead of clipping in the pipeline. Geometry sent behind the eye still
        // counts, so zero means that nothing was submitted, not merely that nothing was visible.
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        camera.advance();
        camera.render();
        glEndQuery(GL_PRIMITIVES_GENERATED);
        GLuint primitives = 0;
        // Asking for GL_QUERY_RESULT waits until the GL has finished counting, so no glFinish is
        // needed, but it must come before the query is deleted.
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
        glDeleteQueries(1, &query);
        // The camera dies with this call, so its count is copied out for the test to read.
        lastSkipped = camera.getSkippedCount();
        return primitives;
    }

    // Holds the count of the latest frameWith() only; check it before drawing the next frame.
    int lastSkipped = 0;
};

TEST_F(SkipHiddenTest, OnlyAChildWhollyOutsideTheViewIsSkipped)
{
    struct Case {
        const char* where;
        Bounds bound;
        bool skipped;
    };
    // The eye is at (2, 2, 5) and looks towards (5, 0, 5), so larger x is ahead and z runs
    // sideways. The box behind the eye ends at x = -2.5, well short of 2. The box centred at z =
    // 12 is 7 units to the side, but with a half size of 4 it reaches back to z = 8, so testing
    // centres alone would wrongly drop it.
    const Case cases[] = {
        {"ahead", box(8, 0, 5, 0.5), false},
        {"behind the eye", box(-3, 0, 5, 0.5), true},
        {"far to the side", box(5, 0, 30, 1), true},
        {"beyond the far plane", box(150, 0, 5, 1), true},
        {"centre outside, one corner inside", box(5, 0, 12, 4), false},
        {"around the eye", box(2, 2, 5, 0.1), false},
    };
    for (const Case& c : cases) {
        CountingNode node(c.bound);
        frameWith(&node);
        EXPECT_EQ(c.skipped ? 0 : 1, node.drawn) << c.where;
        EXPECT_EQ(c.skipped ? 1 : 0, node.unseen) << c.where;
        EXPECT_EQ(c.skipped ? 1 : 0, lastSkipped) << c.where;
    }
    // The loop above needs skipping switched on; the same box that was skipped there as "behind
    // the eye" must now be drawn.
    shortcuts.skipHidden = false;
    CountingNode behind(box(-3, 0, 5, 0.5));
    frameWith(&behind);
    EXPECT_EQ(1, behind.drawn) << "skipping off draws everything";
}

TEST_F(SkipHiddenTest, NodesBehindTheCameraSendNoGeometry)
{
    // The third and fourth arguments are world x and z here, so each prop stands 8 units behind
    // the eye at x = 2.
    PropSpec islandSpec(1, ISLAND, -6.0, 5.0, 1.5, 1.5);
    PropSpec boxSpec(2, BOX, -6.0, 5.0, 2.0, 2.0);
    PropSpec dotSpec(3, DOT, -6.0, 5.0, 0.1, 0.1);
    PropSpec powerupSpec(4, SPEED_POWERUP, -6.0, 5.0, 0.2, 0.2);
    DinoState botState(new Orientation(-6.0, 5.0, 1.0), BOT);
    ClockedDino bot(&botState);
    IslandNode island("ISLAND", &islandSpec, 0);
    BoxNode wall("BOX", &boxSpec, 0);
    DotNode dot("DOT", &dotSpec);
    PowerupNode powerup("P-UP", &powerupSpec, GL_LIGHT1);
    for (SceneNode* node : std::initializer_list<SceneNode*>{&island, &wall, &dot, &powerup, &bot.node}) {
        // Drawing first with skipping off proves that the node does send geometry from this spot.
        // Without it, a zero in the second frame could come from a node that draws nothing at all.
        shortcuts.skipHidden = false;
        EXPECT_GT(frameWith(node), 0u) << node->getID() << ": drawn, then clipped away";
        shortcuts.skipHidden = true;
        EXPECT_EQ(0u, frameWith(node)) << node->getID();
        EXPECT_EQ(1, lastSkipped) << node->getID();
    }
}

TEST_F(SkipHiddenTest, AnIslandPartlyInViewIsDrawnWhole)
{
    // Its centre lies left of the view; its far end reaches into it.
    PropSpec spec(1, ISLAND, 6.0, 12.0, 2.0, 6.0);
    IslandNode island("ISLAND", &spec, 0);
    shortcuts.skipHidden = false;
    // The count with skipping off is the reference; an equal count with it on shows that no part
    // of the island was left out.
    const GLuint whole = frameWith(&island);
    shortcuts.skipHidden = true;
    EXPECT_EQ(whole, frameWith(&island));
    EXPECT_EQ(0, lastSkipped);
}

TEST_F(SkipHiddenTest, SkippedNodesStillBobSpinAnimateAndLight)
{
    PropSpec dotSpec(1, DOT, -6.0, 5.0, 0.1, 0.1);
    PropSpec powerupSpec(2, FREEZE_POWERUP, -6.0, 4.0, 0.2, 0.2);
    DinoState botState(new Orientation(-6.0, 6.0, 0.0), BOT);
    // Set before the frame, so that the check on the current animation shows the skipped dinosaur
    // still reacting to its state.
    botState.setMovingForward();
    ClockedDino bot(&botState);
    DotNode dot("DOT", &dotSpec);
    PowerupNode powerup("P-UP", &powerupSpec, GL_LIGHT2);

    EXPECT_EQ(0u, frameWith(&dot));
    // The bob offset here and the spin angle below are the values after exactly one frame of each
    // node, so an extra frameWith() before either check would upset it.
    EXPECT_NEAR(0.007, dot.getBobOffset(), 1e-12);
    EXPECT_EQ(0u, frameWith(&bot.node));
    EXPECT_EQ(bot.node.getForwardAnimation(), bot.node.getCurrentAnimation());

    EXPECT_EQ(0u, frameWith(&powerup));
    EXPECT_EQ(4.0, powerup.getSpinAngle());
    // The light sits at the diamond, in the eye coordinates of the camera at
    // (2, 2, 5) looking at (5, 0, 5); the diamond is 8 units behind the eye,
    // 1 to its left and 1.7 below it.
    float position[4] = {0, 0, 0, 0};
    float diffuse[4] = {0, 0, 0, 0};
    // The GL stores a light's position already transformed by the modelview matrix in force when
    // it was set. Reading it back therefore also shows that the light was placed under the
    // camera's matrix.
    glGetLightfv(GL_LIGHT2, GL_POSITION, position);
    glGetLightfv(GL_LIGHT2, GL_DIFFUSE, diffuse);
    const double d = std::hypot(3.0, 2.0);  // eye to target
    EXPECT_NEAR(-1.0, position[0], 1e-4);
    // With d about 3.606, the camera's up axis is (2, 3, 0) / d and its backward axis is (-3, 2,
    // 0) / d. The offset (-8, -1.7, -1) from the eye gives y = -21.1 / d, about -5.85, and z =
    // 20.6 / d, about 5.71. Eye space looks along negative z, so a positive z is behind the
    // viewer.
    EXPECT_NEAR((-8.0 * 2.0 - 1.7 * 3.0) / d, position[1], 1e-4);
    EXPECT_NEAR((8.0 * 3.0 - 1.7 * 2.0) / d, position[2], 1e-4);
    // A w of 1 makes it a positional light; 0 would make it a directional one.
    EXPECT_EQ(1.0f, position[3]);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Config::FREEZE_POWERUP_DIF[i], diffuse[i]);
    }
    EXPECT_TRUE(glIsEnabled(GL_LIGHT2));

    // Light switches are GL state that outlasts a frame, so the skipped node has to turn its light
    // off itself; merely not drawing would leave it on.
    powerupSpec.setActive(false);
    frameWith(&powerup);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT2)) << "a taken powerup switches its light off, seen or not";
}

TEST_F(SkipHiddenTest, ADinosaursBoundHoldsItInAnyPose)
{
    DinoState state(new Orientation(0.0, 0.0, 0.0), BOT);
    ClockedDino dino(&state);
    Bounds bound;
    ASSERT_TRUE(dino.node.getBound(bound));
    // The fixed seed repeats the same poses on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> angle(-180.0, 180.0);
    double farthest = 0.0;
    for (int pose = 0; pose < 40; ++pose) {
        for (int j = 0; j < DinoNode::JOINT_COUNT; ++j) {
            for (MotionType axis : {ROLL, YAW, PITCH}) {
                dino.node.getJoint(static_cast<DinoNode::Joint>(j))->bend(angle(random), axis);
            }
        }
        glLoadIdentity();
        // The model root is rendered directly, so the scale is applied by hand to bring the
        // vertices to the size that the bound is compared with.
        glScaled(DinoNode::MODEL_SCALE, DinoNode::MODEL_SCALE, DinoNode::MODEL_SCALE);
        // Polygons are clipped to this extent, so a limb reaching past 4 would be measured as 4.
        const auto polygons = capturePolygons([&] { dino.node.getModelRoot()->render(); }, 4.0);
        ASSERT_FALSE(polygons.empty());
        for (double FeedbackVertex::*axis : {&FeedbackVertex::x, &FeedbackVertex::y, &FeedbackVertex::z}) {
            const Range r = rangeOf(polygons, axis);
            // Keeps the largest distance from the origin along any axis: a range of -1.2 to 0.9
            // counts as 1.2.
            farthest = std::max({farthest, -r.min, r.max});
        }
    }
    EXPECT_LE(farthest, bound.half[0]);
    EXPECT_GT(farthest, bound.half[0] * 0.5) << "and it is not needlessly large";
}
}  // namespace
