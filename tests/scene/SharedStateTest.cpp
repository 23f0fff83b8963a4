// Runs of alike dots, islands and walls set their shared state once: the
// picture and the state that the next node finds are as when each draws
// alone, with eaten and unseen dots inside a run and runs broken by other
// kinds of node.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "CameraFrame.h"
#include "scene/BoxNode.h"
#include "scene/CameraNode.h"
#include "scene/DotNode.h"
#include "scene/DrawShortcuts.h"
#include "scene/IslandNode.h"
#include "scene/Scene.h"
#include "sim/PropSpec.h"

namespace {
// The state a node drawn next would find.
struct StateSeen {
    std::array<float, 4> color{};
    std::array<float, 4> ambient{};
    std::array<float, 4> diffuse{};
    std::array<float, 4> specular{};
    float shininess = 0.0f;
    bool texturing = false;
    GLint texture = 0;
    bool culling = false;
    GLint cullFace = 0;
    GLint matrixDepth = 0;
    GLint attribDepth = 0;

    // Only queries GL and changes nothing, so taking a note cannot affect what the next node
    // finds.
    static StateSeen now()
    {
        StateSeen s;
        glGetFloatv(GL_CURRENT_COLOR, s.color.data());
        glGetMaterialfv(GL_FRONT, GL_AMBIENT, s.ambient.data());
        glGetMaterialfv(GL_FRONT, GL_DIFFUSE, s.diffuse.data());
        glGetMaterialfv(GL_FRONT, GL_SPECULAR, s.specular.data());
        glGetMaterialfv(GL_FRONT, GL_SHININESS, &s.shininess);
        s.texturing = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
        s.culling = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
        glGetIntegerv(GL_CULL_FACE_MODE, &s.cullFace);
        // The two stack depths reveal a run that pushes a matrix or attributes and does not pop
        // them, even when the other values happen to agree.
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.matrixDepth);
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &s.attribDepth);
        return s;
    }
    bool operator==(const StateSeen& o) const
    {
        // Floats are compared exactly, since both ways of drawing should arrive at the very same
        // values and not merely at close ones.
        return color == o.color && ambient == o.ambient && diffuse == o.diffuse && specular == o.specular &&
               shininess == o.shininess && texturing == o.texturing && texture == o.texture && culling == o.culling &&
               cullFace == o.cullFace && matrixDepth == o.matrixDepth && attribDepth == o.attribDepth;
    }
};

// Notes the state it finds where it stands in the camera's children.
class StateProbe : public SceneNode {
public:
    // Keeps a reference, so the vector must outlive the probe. In frame() it belongs to the
    // caller, while the camera is local.
    explicit StateProbe(std::vector<StateSeen>& seen) : SceneNode("PROBE"), seen(seen) {}
    // Draws nothing, so the picture stays the same. Being another kind of node, it also ends the
    // run before it.
    void render() override { seen.push_back(StateSeen::now()); }

private:
    std::vector<StateSeen>& seen;
};

class SharedStateTest : public CameraFrameTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as loading the textures below needs a current GL context.
        CameraFrameTest::SetUp();
        floorTexture = Scene::loadTexture("of.sgi.txt", 3);
        wallTexture = Scene::loadTexture("wall.sgi.txt", 1);
        // In view ahead of the camera at (2, 2, 5), which looks along +x.
        for (int k = 0; k <= 8; ++k) {
            // Nine dots stand in a row from z = 3.0 to z = 7.0, half a unit apart.
            const double z = 3.0 + 0.5 * k;
            dots.push_back(std::make_unique<PropSpec>(0, DOT, 4.0, z, 0.06, 0.06));
        }
        // The eaten dot is the one at z = 4.5, with dots on both sides, so the run has to go on
        // past a node that draws nothing.
        dots[3]->setActive(false);
        // Behind the camera: skipped inside the run.
        dots.push_back(std::make_unique<PropSpec>(0, DOT, 0.5, 5.0, 0.06, 0.06));
        // A visible dot follows the skipped one, so the shared state must still hold after a skip.
        // It is also the last in the list, which frame() draws a second time on its own.
        dots.push_back(std::make_unique<PropSpec>(0, DOT, 4.5, 5.5, 0.06, 0.06));
    }
    void TearDown() override
    {
        const GLuint textures[2] = {floorTexture, wallTexture};
        // The textures are deleted while the context is still there, before the base class is torn
        // down.
        glDeleteTextures(2, textures);
        CameraFrameTest::TearDown();
    }

    // One camera frame over walls, islands and dots in runs broken by
    // probes; the picture, with the state each probe found.
    std::vector<unsigned char> frame(std::vector<StateSeen>& seen)
    {
        CameraNode camera("CAMERA", &player.node);
        // The children give a run of two walls, a run of two islands and a run of dots, with a
        // probe after each. A single wall and a single dot follow, to cover nodes with no
        // neighbour of their own kind.
        camera.addChild(new BoxNode("BOX", &wallA, wallTexture));
        camera.addChild(new BoxNode("BOX", &wallB, wallTexture));
        camera.addChild(new StateProbe(seen));
        camera.addChild(new IslandNode("ISLAND", &islandA, floorTexture));
        camera.addChild(new IslandNode("ISLAND", &islandB, floorTexture));
        camera.addChild(new StateProbe(seen));
        for (const auto& dot : dots) {
            camera.addChild(new DotNode("DOT", dot.get()));
        }
        camera.addChild(new StateProbe(seen));
        camera.addChild(new BoxNode("BOX", &wallC, wallTexture));
        camera.addChild(new DotNode("DOT", dots.back().get()));
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        camera.render();
        // This adds a fourth entry after those of the three probes: the state that the whole frame
        // leaves behind.
        seen.push_back(StateSeen::now());
        std::vector<unsigned char> rgb(std::size_t{800} * 600 * 3);
        glFinish();
        // Rows are packed without padding, which matches the buffer of 800 x 600 x 3 bytes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }

    unsigned int floorTexture = 0;
    unsigned int wallTexture = 0;
    // Seen from the camera at x = 2, the dots at x = 4 stand before the islands near x = 6 and
    // these walls at x = 8, so a single frame shows all three kinds.
    PropSpec wallA{0, BOX, 8.0, 3.0, 0.5, 3.0};
    PropSpec wallB{0, BOX, 8.0, 6.5, 0.5, 3.0};
    PropSpec wallC{0, BOX, 6.0, 8.5, 3.0, 0.5};
    PropSpec islandA{0, ISLAND, 6.0, 3.5, 0.8, 0.6};
    PropSpec islandB{0, ISLAND, 6.5, 6.0, 0.6, 0.8};
    std::vector<std::unique_ptr<PropSpec>> dots;
};

TEST_F(SharedStateTest, RunsDrawEveryPixelAndLeaveTheStateAsNodesDrawnAlone)
{
    for (const bool culling : {false, true}) {
        SCOPED_TRACE(culling ? "back faces culled" : "back faces drawn");
        shortcuts.cullBackFaces = culling;
        std::vector<StateSeen> alone;
        std::vector<StateSeen> shared;
        // Between the two frames only this switch changes, so a difference in picture or state
        // comes from sharing.
        shortcuts.sharedState = false;
        const std::vector<unsigned char> a = frame(alone);
        shortcuts.sharedState = true;
        const std::vector<unsigned char> b = frame(shared);

        size_t differing = 0;
        size_t lit = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            // Counts differing colour bytes, up to three for a pixel. The expected count is zero,
            // with no margin.
            differing += a[i] != b[i] ? 1 : 0;
        }
        for (size_t i = 0; i < a.size(); i += 3) {
            // A pixel is taken for empty sky when its red is near 77 and its blue near 191.
            // Counting the others guards against two blank pictures passing as equal.
            const bool sky = a[i] == b[i] && std::abs(a[i + 2] - 191) <= 2 && std::abs(a[i] - 77) <= 2;
            lit += sky ? 0 : 1;
        }
        EXPECT_EQ(0u, differing);
        EXPECT_GT(lit, 20000u) << "the walls, islands and dots are in view";
        // Both lists must have the same length before the loop indexes them together.
        ASSERT_EQ(alone.size(), shared.size());
        for (size_t i = 0; i < alone.size(); ++i) {
            EXPECT_TRUE(alone[i] == shared[i]) << "state after run " << i;
        }
    }
}
}  // namespace
