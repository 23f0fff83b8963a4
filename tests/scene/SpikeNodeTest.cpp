/*
 * Checks a spike-shaped node by what it sends to and leaves in OpenGL. One test catches the drawn
 * vertices and compares them with the expected axis for each orientation; the other hangs a matrix
 * probe below the node and reads back the state around the render. GlTest supplies the fixture
 * both tests run on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ModelProbe.h"
#include "scene/ColorSpec.h"
#include "scene/SpikeNode.h"
#include "support/GlContext.h"

using modelprobe::Vec3;

namespace {

class SpikeNodeTest : public GlTest {};

double dot(const Vec3& a, const Vec3& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

}  // namespace

TEST_F(SpikeNodeTest, TipPointsAlongItsOrientationWithTheBaseOnTheOrigin)
{
    const double r2 = std::sqrt(2.0);
    const double r6 = std::sqrt(6.0);
    const struct {
        const char* name;
        int orientation;
        // Of unit length, so a dot product with it gives the distance along the axis: for left,
        // 1/2 + 1/8 + 3/8 = 1.
        Vec3 tip;
    } cases[] = {
        {"up", POINTING_UP, {0, 1, 0}},
        {"back", POINTING_BACK, {1, 0, 0}},
        {"left", POINTING_LEFT, {r2 / 2, r2 / 4, r6 / 4}},
        {"right", POINTING_RIGHT, {r2 / 2, r2 / 4, -r6 / 4}},
        {"unknown value 7", 7, {r2 / 2, r2 / 4, -r6 / 4}},
    };
    ColorSpec color;
    const double height = 3.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpikeNode spike(0.5, height, static_cast<SpikeOrientation>(c.orientation), &color, "spike");
        const auto vertices = modelprobe::feedbackVertices([&] { spike.render(); }, 4.0);
        ASSERT_FALSE(vertices.empty());
        // The vertex farthest from the origin is taken for the tip, which holds only while the
        // spike is much taller than it is wide.
        Vec3 far = vertices.front();
        for (const Vec3& v : vertices) {
            if (dot(v, v) > dot(far, far)) {
                far = v;
            }
            // Everything lies between the base plane and the tip.
            EXPECT_GE(dot(v, c.tip), -1e-3);
            EXPECT_LE(dot(v, c.tip), height + 1e-3);
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(height * c.tip[k], far[k], 2e-3) << "tip component " << k;
        }
    }
}

TEST_F(SpikeNodeTest, ChildrenAreDrawnUnrotatedAfterTheCone)
{
    ColorSpec color(0.5f, 0.0f, 0.25f);
    SpikeNode spike(1, 2, POINTING_LEFT, &color, "spike");
    auto* probe = new modelprobe::MatrixProbe();
    spike.addChild(probe);
    const auto before = modelprobe::currentModelview();
    spike.render();
    // Equal matrices mean the turn made for the cone was undone before the child rendered.
    EXPECT_EQ(before, probe->seen.at(0));
    EXPECT_EQ(before, modelprobe::currentModelview());
    GLfloat current[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_FLOAT_EQ(0.5f, current[0]);
    EXPECT_FLOAT_EQ(0.25f, current[2]);
}
