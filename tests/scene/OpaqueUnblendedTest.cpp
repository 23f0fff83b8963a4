// Opaque objects are drawn with blending off, which cannot change a pixel of
// theirs; whatever may be translucent still blends, and the camera leaves
// blending as it found it.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <memory>
#include <vector>

#include "CameraFrame.h"
#include "DinoTestSupport.h"
#include "app/Config.h"
#include "scene/BodyPartNode.h"
#include "scene/BoxNode.h"
#include "scene/CameraNode.h"
#include "scene/ColorSpec.h"
#include "scene/DotNode.h"
#include "scene/DrawShortcuts.h"
#include "scene/GlSetup.h"
#include "scene/IslandNode.h"
#include "scene/JointNode.h"
#include "scene/ObjNode.h"
#include "scene/PowerupNode.h"
#include "scene/SettingNode.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"
#include "sim/PropSpec.h"
#include "support/GlContext.h"

namespace {

// A child in full view that notes whether blending was on while it drew.
class BlendProbe : public SceneNode {
public:
    explicit BlendProbe(bool opaque) : SceneNode("PROBE"), opaque(opaque) {}
    // Reads GL's actual state at the moment of drawing, so the test sees what the camera set up
    // for this child and not what it intended.
    void render() override { blendWhileDrawn = glIsEnabled(GL_BLEND) == GL_TRUE; }
    // The answer is chosen by the test and is independent of what the probe draws, which isolates
    // the camera's reaction to it.
    bool isOpaque() const override { return opaque; }
    bool opaque;
    bool blendWhileDrawn = false;
};

class OpaqueUnblendedTest : public CameraFrameTest {
protected:
    // One camera frame over the probes, in order.
    void frame(const std::vector<BlendProbe*>& probes)
    {
        // The camera lasts for this one frame, whereas the probes belong to the caller and are
        // read afterwards. That is why each is wrapped in a Borrowed instead of being added
        // directly.
        CameraNode camera("CAMERA", &player.node);
        for (BlendProbe* probe : probes) {
            camera.addChild(new Borrowed(probe));
        }
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        camera.render();
    }
};

// A wrong "opaque" would cost a translucent object its blending, while a wrong "not opaque" only
// loses the shortcut. Nodes that cannot tell must therefore answer false.
TEST_F(OpaqueUnblendedTest, OnlyTheGameObjectsWithoutTranslucencySayTheyAreOpaque)
{
    PropSpec island(0, ISLAND, 5, 5, 1, 1);
    PropSpec box(1, BOX, 5, 5, 1, 1);
    PropSpec dot(2, DOT, 5, 5, 0.1, 0.1);
    PropSpec torch(3, TORCH, 5, 5, 0.5, 0.5);
    PropSpec powerup(4, FREEZE_POWERUP, 5, 5, 0.2, 0.2);
    // The fourth component, 0.5, is the alpha that makes this colour translucent.
    ColorSpec glass(0.5f, 0.5f, 0.5f, 0.5f);
    // Each row holds a function instead of a node, so a node is built only when its row is checked
    // and is gone before the next one.
    struct Case {
        const char* node;
        std::function<std::unique_ptr<SceneNode>()> make;
        bool opaque;
    };
    const Case cases[] = {
        {"island", [&] { return std::make_unique<IslandNode>("ISLAND", &island, 0); }, true},
        {"box", [&] { return std::make_unique<BoxNode>("BOX", &box, 0); }, true},
        {"dot", [&] { return std::make_unique<DotNode>("DOT", &dot); }, true},
        {"torch", [&] { return std::make_unique<ObjNode>("TORCH", &torch); }, true},
        {"powerup", [&] { return std::make_unique<PowerupNode>("P-UP", &powerup, GL_LIGHT3); }, false},
        {"sea", [&] { return std::make_unique<SettingNode>("SETTING", 20, 0); }, false},
        {"glass body part", [&] { return std::make_unique<BodyPartNode>(1, 1, 1, &glass, "PART"); }, false},
        {"joint over a glass part",
         [&] {
             // The joint has no colour here, so its answer has to come from its child.
             auto joint = std::make_unique<JointNode>(0, 0, 0, 0, 0, 0, "JOINT");
             joint->addChild(new BodyPartNode(1, 1, 1, &glass, "PART"));
             return joint;
         },
         false},
        {"a plain node, which cannot say", [] { return std::make_unique<SceneNode>("NODE"); }, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.opaque, c.make()->isOpaque()) << c.node;
    }
    EXPECT_TRUE(player.node.isOpaque()) << "the player";
    // Declared before the dinosaur that points to it, so that it is destroyed after it.
    DinoState botState(new Orientation(9.0, 9.0, 0.0), BOT);
    ClockedDino bot(&botState);
    EXPECT_TRUE(bot.node.isOpaque()) << "a bot";
}

TEST_F(OpaqueUnblendedTest, OpaqueChildrenDrawUnblendedAndTheCameraRestoresBlending)
{
    BlendProbe solid(true);
    BlendProbe glass(false);
    BlendProbe solidAgain(true);
    // The glass between two solids shows that blending is switched for each child: off, on, and
    // off again.
    frame({&solid, &glass, &solidAgain});
    EXPECT_FALSE(solid.blendWhileDrawn);
    EXPECT_TRUE(glass.blendWhileDrawn);
    EXPECT_FALSE(solidAgain.blendWhileDrawn);
    EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "after the frame";

    // Starting with blending off tells restoring apart from merely switching on: a camera that
    // always enabled blending would pass the checks above but fail here.
    glDisable(GL_BLEND);
    frame({&solid, &glass});
    EXPECT_FALSE(glass.blendWhileDrawn) << "blending off stays off";
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The last check needs blending on at the start, or the solid probe would see it off whatever
    // the shortcut does.
    glEnable(GL_BLEND);

    shortcuts.opaqueUnblended = false;
    frame({&solid});
    EXPECT_TRUE(solid.blendWhileDrawn) << "with the shortcut off";
}
}  // namespace
