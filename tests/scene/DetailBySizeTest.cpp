// Detail by size: a dot's sphere under a pixel across takes fewer polygons;
// near the eye, big on screen, recorded into a list, or with the detail
// left full, it keeps every one.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "app/Config.h"
#include "scene/DrawContext.h"
#include "scene/DrawShortcuts.h"
#include "scene/GlObjects.h"
#include "scene/GlSetup.h"
#include "scene/ShapeLists.h"
#include "support/GlContext.h"

namespace {
// Counts the polygons GL produces for a shape at a chosen distance, with detail by size on or off.
// The tests compare such counts with the full one instead of looking at pixels.
class DetailBySizeTest : public GlTest {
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
        // The attribute stack does not hold matrices, so the modelview that polygonsOf moved is
        // reset separately. Both need the context, hence before the base class's TearDown.
        glPopAttrib();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        GlTest::TearDown();
    }

    // The polygons a sphere of this radius sends, `distance` units ahead of the eye.
    int polygons(double radius, double distance, bool bySize)
    {
        return polygonsOf([radius] { ShapeLists::solidSphere(radius, 20, 20); }, distance, bySize);
    }

    // The polygons a spike's cone of this base and height sends, likewise.
    int conePolygons(double base, double height, double distance, bool bySize)
    {
        return polygonsOf([base, height] { ShapeLists::solidCone(base, height, 10, 10); }, distance, bySize);
    }

    // Draws in feedback mode, where GL writes the transformed primitives to a buffer instead of
    // rasterising them, so even polygons smaller than a pixel are counted. The draw callable runs
    // once, with the shape's origin straight ahead of the eye.
    template <class Draw>
    int polygonsOf(Draw draw, double distance, bool bySize)
    {
        shortcuts.detailBySize = bySize;
        std::vector<GLfloat> buffer(1 << 20);
        // GL requires the buffer to be set before feedback mode is entered.
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(0.0, 0.0, -distance);
        draw();
        // Leaving feedback mode returns the number of values written, or a negative number if the
        // buffer overflowed; the loop then does not run and the count is 0.
        const GLint used = glRenderMode(GL_RENDER);
        int count = 0;
        for (GLint i = 0; i < used;) {
            const GLint token = static_cast<GLint>(buffer[i++]);
            if (token == GL_POLYGON_TOKEN) {
                const GLint n = static_cast<GLint>(buffer[i++]);
                // GL_3D gives x, y and z per vertex, so a four-sided polygon takes 1 + 1 + 12 = 14
                // values with its token and vertex count.
                i += 3 * n;
                ++count;
            } else {
                ADD_FAILURE() << "unexpected feedback token " << token;
                break;
            }
        }
        return count;
    }

    // Declared before the context built from them, so they exist when it is constructed and
    // outlive it.
    DrawShortcuts shortcuts;
    GlObjects objects;
    DrawContext drawing{shortcuts, &objects};
};

TEST_F(DetailBySizeTest, OnlyASphereAboutAPixelAcrossAndFarFromTheEyeLosesPolygons)
{
    const double dot = Config::DOT_DIM;
    const int full = polygons(dot, 30.0, false);
    // A floor on the baseline: if nothing had been counted, the equalities below could hold as 0
    // == 0.
    ASSERT_GT(full, 300);
    EXPECT_LT(polygons(dot, 30.0, true), full / 4) << "a dot 30 units away is under a pixel across";
    EXPECT_LT(polygons(dot, 20.0, true), full) << "a dot 20 units away is a pixel and a quarter in radius";
    EXPECT_EQ(full, polygons(dot, 3.0, true)) << "within a few units of the eye";
    EXPECT_EQ(full, polygons(1.0, 30.0, true)) << "fourteen pixels across";
    EXPECT_EQ(full, polygons(dot, 15.0, true)) << "two pixels across";
}

TEST_F(DetailBySizeTest, OnlyASpikeAboutAPixelAcrossAndFarFromTheEyeLosesPolygons)
{
    // The smallest tail spike, in the model's scale.
    const double base = 0.5 * 0.025;
    // The spike is 0.05 high on a base of 0.0125; coming from 40 units to 10 makes it look four
    // times as large, enough to keep its full count.
    const double height = 2.0 * 0.025;
    const int full = conePolygons(base, height, 40.0, false);
    ASSERT_GT(full, 100);
    EXPECT_LT(conePolygons(base, height, 40.0, true), full / 2) << "40 units away it is about a pixel long";
    EXPECT_EQ(full, conePolygons(base, height, 4.0, true)) << "within a few units of the eye";
    EXPECT_EQ(full, conePolygons(base, height, 10.0, true)) << "two pixels long";
}

TEST_F(DetailBySizeTest, AListBeingRecordedKeepsTheFullSphere)
{
    const int full = polygons(Config::DOT_DIM, 30.0, false);
    shortcuts.detailBySize = true;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // At this distance a direct draw with the shortcut on would lose polygons, so a full count can
    // only come from the list being recorded.
    glTranslated(0.0, 0.0, -30.0);
    const GLuint list = glGenLists(1);
    // GL_COMPILE stores the commands without drawing them. The modelview is applied when the list
    // is called, so the size on screen while recording says nothing about later calls.
    glNewList(list, GL_COMPILE);
    ShapeLists::solidSphere(Config::DOT_DIM, 20, 20);
    glEndList();
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glCallList(list);
    const GLint used = glRenderMode(GL_RENDER);
    glDeleteLists(list, 1);
    int count = 0;
    for (GLint i = 0; i < used;) {
        ++i;
        const GLint n = static_cast<GLint>(buffer[i++]);
        i += 3 * n;
        ++count;
    }
    EXPECT_EQ(full, count) << "the list may be replayed at any size";
}
}  // namespace
