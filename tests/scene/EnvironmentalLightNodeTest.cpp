/*
 * Checks that the sun node switches on GL_LIGHT0 when built and sets its position and colours when
 * rendered, before its children draw. A probe child records the light's position during the
 * render, which shows the order, and the remaining values are read back from GL afterwards.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>

#include "scene/EnvironmentalLightNode.h"
#include "support/GlContext.h"

namespace {
using Vec4 = std::array<float, 4>;

Vec4 lightValue(GLenum light, GLenum pname)
{
    Vec4 v{};
    glGetLightfv(light, pname, v.data());
    return v;
}

// Notes the sun's position as it stands when the child is drawn.
class LightProbe : public SceneNode {
public:
    LightProbe() : SceneNode("probe") {}
    void render() override
    {
        // GL returns the position in eye coordinates, as transformed by the model-view matrix when
        // it was set.
        seen = lightValue(GL_LIGHT0, GL_POSITION);
        ++renders;
    }
    Vec4 seen{};
    int renders = 0;
};

using EnvironmentalLightNodeTest = GlTest;

TEST_F(EnvironmentalLightNodeTest, SwitchesTheSunOnWhenBuilt)
{
    // Off first, so that only the constructor can have switched it on.
    glDisable(GL_LIGHT0);
    EnvironmentalLightNode sun("ENVIRO_LIGHT", 10.0, 6.0);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
}

TEST_F(EnvironmentalLightNodeTest, SetsAWhiteDirectionalSunBeforeItsChildrenDraw)
{
    // The scene passes half the world's width and height: a 20 x 12 world.
    EnvironmentalLightNode sun("ENVIRO_LIGHT", 20 * 0.5, 12 * 0.5);
    auto* probe = new LightProbe;
    sun.addChild(probe);
    // Cleared after construction, so the position the probe sees must have been set by render().
    const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, zero);

    sun.render();

    EXPECT_EQ(1, probe->renders);
    // Half of 20 and half of 12 give x 10 and z 6; the last value, 0, makes it a direction and not
    // a point.
    EXPECT_EQ((Vec4{10.0f, 100.0f, 6.0f, 0.0f}), probe->seen);
    EXPECT_EQ((Vec4{10.0f, 100.0f, 6.0f, 0.0f}), lightValue(GL_LIGHT0, GL_POSITION));
    EXPECT_EQ((Vec4{0.15f, 0.15f, 0.15f, 0.0f}), lightValue(GL_LIGHT0, GL_AMBIENT));
    EXPECT_EQ((Vec4{1.0f, 1.0f, 1.0f, 1.0f}), lightValue(GL_LIGHT0, GL_DIFFUSE));
    EXPECT_EQ((Vec4{1.0f, 1.0f, 1.0f, 1.0f}), lightValue(GL_LIGHT0, GL_SPECULAR));
}

TEST_F(EnvironmentalLightNodeTest, DirectionIsTakenInTheCurrentEyeFrame)
{
    EnvironmentalLightNode sun("ENVIRO_LIGHT", 10.0, 6.0);
    // A quarter turn about y maps (x, y, z) to (z, y, -x).
    glRotated(90.0, 0.0, 1.0, 0.0);
    sun.render();
    Vec4 p = lightValue(GL_LIGHT0, GL_POSITION);
    // By that mapping (10, 100, 6) becomes (6, 100, -10).
    EXPECT_NEAR(6.0f, p[0], 1e-4);
    EXPECT_NEAR(100.0f, p[1], 1e-4);
    EXPECT_NEAR(-10.0f, p[2], 1e-4);
    EXPECT_EQ(0.0f, p[3]);

    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // Element 2 is -1 after the quarter turn and would be 0 in an identity matrix.
    EXPECT_NEAR(-1.0, m[2], 1e-12) << "the sun leaves the matrix alone";
}
}  // namespace
