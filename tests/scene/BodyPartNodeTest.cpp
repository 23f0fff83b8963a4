/*
 * Draws body parts in a real GL context and checks the vertices, matrix and colour that result.
 * Sizes are read from captured vertices, while a probe node placed below the part reports the
 * matrix its children see.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ModelProbe.h"
#include "scene/BodyPartNode.h"
#include "scene/ColorSpec.h"
#include "support/GlContext.h"

using modelprobe::Vec3;

class BodyPartNodeTest : public GlTest {};

TEST_F(BodyPartNodeTest, EllipsoidSpansTwiceItsRadiiAroundTheOrigin)
{
    ColorSpec color(0.2f, 0.4f, 0.6f);
    const Vec3 radiiCases[] = {{1, 1, 1}, {10, 4, 6}};
    for (const Vec3& r : radiiCases) {
        BodyPartNode part(r[0], r[1], r[2], &color, "part");
        const auto vertices = modelprobe::feedbackVertices([&] { part.render(); }, 12.0);
        ASSERT_FALSE(vertices.empty());
        for (int k = 0; k < 3; ++k) {
            // Starts beyond any expected vertex, so the first one replaces both bounds; for radius
            // 10 the extremes may then be off by 0.2.
            double lo = 1e9;
            double hi = -1e9;
            for (const Vec3& v : vertices) {
                lo = std::min(lo, v[k]);
                hi = std::max(hi, v[k]);
            }
            EXPECT_NEAR(-r[k], lo, 0.02 * r[k]) << "axis " << k;
            EXPECT_NEAR(r[k], hi, 0.02 * r[k]) << "axis " << k;
        }
    }
}

TEST_F(BodyPartNodeTest, RadiiDoNotScaleTheChildren)
{
    ColorSpec color;
    BodyPartNode part(10, 4, 6, &color, "body");
    auto* shift = new modelprobe::MatrixProbe();
    auto* child = new SceneNode("holder");
    part.addChild(child);
    child->addChild(shift);
    // Shows that children inherit the caller's matrix: the probe must sit at x = 1, with a unit x
    // axis still of length 1, not 10. The depth check catches an unbalanced push or pop.
    glTranslated(1, 0, 0);
    const int depth = modelprobe::modelviewDepth();
    part.render();
    EXPECT_EQ((Vec3{1, 0, 0}), shift->origin());
    EXPECT_EQ((Vec3{1, 0, 0}), shift->direction({1, 0, 0}));
    EXPECT_EQ(depth, modelprobe::modelviewDepth());
}

TEST_F(BodyPartNodeTest, ItsColourStaysCurrentAfterDrawing)
{
    ColorSpec color(0.25f, 0.5f, 0.75f, 0.5f);
    BodyPartNode part(1, 1, 1, &color, "eye");
    // White differs from the part's colour in every channel, alpha included, so a match can only
    // come from render().
    glColor4f(1, 1, 1, 1);
    part.render();
    GLfloat current[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_FLOAT_EQ(0.25f, current[0]);
    EXPECT_FLOAT_EQ(0.5f, current[1]);
    EXPECT_FLOAT_EQ(0.75f, current[2]);
    EXPECT_FLOAT_EQ(0.5f, current[3]);
}
