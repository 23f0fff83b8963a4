// A cap on round shapes' slices: a solid sphere above it is drawn as one of
// that many slices, its stacks in proportion; a solid cone in as many slices
// and one stack; what is within it, the textured spheres, and every shape
// without a cap, as asked.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <string>

#include "scene/DrawContext.h"
#include "scene/DrawShortcuts.h"
#include "scene/GlObjects.h"
#include "scene/ShapeLists.h"
#include "scene/ModelProbe.h"
#include "support/GlContext.h"

namespace {

class RoundSlicesTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override
    {
        glPopAttrib();
        GlTest::TearDown();
    }

    // The vertices drawn by `draw` under a cap of `most` slices.
    std::size_t vertices(int most, const std::function<void()>& draw)
    {
        shortcuts.roundSlicesAtMost = most;
        return modelprobe::feedbackVertices(draw, 3.0).size();
    }

    DrawShortcuts shortcuts;
    GlObjects objects;
    DrawContext drawing{shortcuts, &objects};
};

TEST_F(RoundSlicesTest, ShapesAboveTheCapTakeItsSlices)
{
    struct Case {
        std::string what;
        int most;
        std::function<void()> asked;
        std::function<void()> drawn;
    };
    const Case cases[] = {
        {"a sphere above the cap", 6, [] { ShapeLists::solidSphere(1.0, 20, 20); },
         [] { ShapeLists::solidSphere(1.0, 6, 6); }},
        {"stacks in proportion", 6, [] { ShapeLists::solidSphere(1.0, 20, 10); },
         [] { ShapeLists::solidSphere(1.0, 6, 3); }},
        {"a sphere within it", 6, [] { ShapeLists::solidSphere(1.0, 4, 4); },
         [] { ShapeLists::solidSphere(1.0, 4, 4); }},
        {"a cone, in one stack", 6, [] { ShapeLists::solidCone(1.0, 2.0, 10, 10); },
         [] { ShapeLists::solidCone(1.0, 2.0, 6, 1); }},
        {"a cone within it, in one stack", 12, [] { ShapeLists::solidCone(1.0, 2.0, 10, 10); },
         [] { ShapeLists::solidCone(1.0, 2.0, 10, 1); }},
        {"a textured sphere", 6, [] { ShapeLists::texturedSphere(1.0, 20, 20); },
         [] { ShapeLists::texturedSphere(1.0, 20, 20); }},
        {"no cap", 0, [] { ShapeLists::solidSphere(1.0, 20, 20); }, [] { ShapeLists::solidSphere(1.0, 20, 20); }},
    };
    for (const Case& c : cases) {
        const std::size_t drawn = vertices(0, c.drawn);
        ASSERT_GT(drawn, 0u) << c.what;
        EXPECT_EQ(drawn, vertices(c.most, c.asked)) << c.what;
    }
    EXPECT_LT(vertices(6, [] { ShapeLists::solidSphere(1.0, 20, 20); }),
              vertices(0, [] { ShapeLists::solidSphere(1.0, 20, 20); }) / 5)
        << "the cap saves";
}

}  // namespace
