/*
 * Follows a powerup from construction to being taken, watching the diamond it draws and the OpenGL
 * light it may own. The node gets a spec and a light name, and drawFrame carries it through one
 * frame, after which the tests read the light's parameters, the captured polygons and the spin
 * angle. Taking it is a change to the shared spec, which the node picks up at the next frame.
 * Light state belongs to the context, so the fixture clears lights 1 to 7 before each test.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>

#include "DrawnFrame.h"
#include "WorldFeedback.h"
#include "scene/PowerupNode.h"
#include "sim/PropSpec.h"
#include "support/GlContext.h"

namespace {
using Vec4 = std::array<float, 4>;

// Starts from zeros because OpenGL writes four floats for colours and positions but just one for
// an attenuation, which callers read from element 0.
Vec4 lightValue(GLenum light, GLenum pname)
{
    Vec4 v{};
    glGetLightfv(light, pname, v.data());
    return v;
}

class PowerupNodeTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // Nodes switch lights on and the context may outlive a test, so each test starts with
        // these off. The light names are consecutive, which lets the loop step through them; light
        // 0 is left alone.
        for (GLenum l = GL_LIGHT1; l <= GL_LIGHT7; ++l) {
            glDisable(l);
        }
    }
};

TEST_F(PowerupNodeTest, SwitchesItsLightOnWhenBuilt)
{
    PropSpec spec(1, SPEED_POWERUP, 0.0, 0.0, 0.2, 0.2);
    PowerupNode node("P-UP", &spec, GL_LIGHT3);
    // Nothing has been drawn yet, so the constructor alone must have done this.
    EXPECT_TRUE(glIsEnabled(GL_LIGHT3));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
}

TEST_F(PowerupNodeTest, PlacesItsLightAtTheDiamondUnderTheCurrentView)
{
    PropSpec spec(1, FREEZE_POWERUP, 5.0, 7.0, 0.2, 0.2);
    PowerupNode node("P-UP", &spec, GL_LIGHT2);
    drawFrame(node);
    // The spec's y of 7 becomes world z, and the diamond floats at height 0.3. The last component
    // of 1 makes it a positional light, so the attenuations below take effect.
    EXPECT_EQ((Vec4{5.0f, 0.3f, 7.0f, 1.0f}), lightValue(GL_LIGHT2, GL_POSITION));
    EXPECT_EQ((Vec4{0.0f, 0.0f, 0.0f, 0.0f}), lightValue(GL_LIGHT2, GL_AMBIENT));
    EXPECT_EQ((Vec4{0.0f, 0.0f, 1.0f, 1.0f}), lightValue(GL_LIGHT2, GL_DIFFUSE));
    EXPECT_EQ((Vec4{0.0f, 0.0f, 1.0f, 1.0f}), lightValue(GL_LIGHT2, GL_SPECULAR));
    EXPECT_FLOAT_EQ(0.1f, lightValue(GL_LIGHT2, GL_CONSTANT_ATTENUATION)[0]);
    EXPECT_FLOAT_EQ(0.1f, lightValue(GL_LIGHT2, GL_QUADRATIC_ATTENUATION)[0]);

    // OpenGL keeps the position in eye coordinates: a view shift moves it.
    glTranslated(1.0, 2.0, 3.0);
    drawFrame(node);
    Vec4 p = lightValue(GL_LIGHT2, GL_POSITION);
    // The view shift (1, 2, 3) added to (5, 0.3, 7) gives (6, 2.3, 10), so the node has to place
    // its light anew in each frame.
    EXPECT_FLOAT_EQ(6.0f, p[0]);
    EXPECT_FLOAT_EQ(2.3f, p[1]);
    EXPECT_FLOAT_EQ(10.0f, p[2]);
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    EXPECT_DOUBLE_EQ(2.0, m[13]) << "the node leaves the matrix as found";
}

TEST_F(PowerupNodeTest, DiamondIsEightTenthsHighAroundItsCentreAndSpinsFourDegreesAFrame)
{
    PropSpec spec(1, FEAR_POWERUP, 5.0, 7.0, 0.2, 0.2);
    PowerupNode node("P-UP", &spec, GL_LIGHT1);
    // The first frame already draws at 4 degrees, so the spin moves on before the diamond is
    // drawn.
    auto polygons = capturePolygons([&] { drawFrame(node); }, 10.0);
    EXPECT_DOUBLE_EQ(4.0, node.getSpinAngle());
    ASSERT_FALSE(polygons.empty());
    Range y = rangeOf(polygons, &FeedbackVertex::y);
    EXPECT_NEAR(-0.1, y.min, 1e-4);
    EXPECT_NEAR(0.7, y.max, 1e-4);
    // The corners of the square middle lie 0.2 from the axis, turned by 4 degrees
    // from where an unturned diamond has them.
    double angle = 1e9;
    for (const FeedbackPolygon& p : polygons) {
        for (const FeedbackVertex& v : p) {
            const double dx = v.x - 5.0, dz = v.z - 7.0;
            // Picks the corners of the square middle: the height test drops both tips, and the
            // distance test drops points on the axis.
            if (std::fabs(v.y - 0.3) < 1e-4 && std::hypot(dx, dz) > 0.1) {
                EXPECT_NEAR(0.2, std::hypot(dx, dz), 1e-4);
                // z is negated because a positive turn about y takes +x towards -z. Adding 360
                // keeps the angle positive, and the remainder by 90 folds the square's four
                // corners onto one value.
                double a = std::fmod(std::atan2(-dz, dx) * 180.0 / M_PI + 360.0, 90.0);
                angle = std::min(angle, a);
            }
        }
    }
    PropSpec still(2, FEAR_POWERUP, 5.0, 7.0, 0.2, 0.2);
    PowerupNode reference("P-UP", &still, GL_LIGHT2);
    double unturned = 1e9;
    // A reference at spin 0: 90 frames bring it to 360, the 91st to 0.
    for (int i = 0; i < 90; ++i) {
        drawFrame(reference);
    }
    EXPECT_DOUBLE_EQ(360.0, reference.getSpinAngle());
    // This captures the 91st frame, the one drawn at spin 0.
    auto flat = capturePolygons([&] { drawFrame(reference); }, 10.0);
    EXPECT_DOUBLE_EQ(0.0, reference.getSpinAngle());
    for (const FeedbackPolygon& p : flat) {
        for (const FeedbackVertex& v : p) {
            if (std::fabs(v.y - 0.3) < 1e-4 && std::hypot(v.x - 5.0, v.z - 7.0) > 0.1) {
                double a = std::fmod(std::atan2(-(v.z - 7.0), v.x - 5.0) * 180.0 / M_PI + 360.0, 90.0);
                unturned = std::min(unturned, a);
            }
        }
    }
    // Adding 360 and folding again absorbs a corner that rounding put just below 90 instead of at
    // 0: 4 - 90 + 360 = 274, which leaves 4. Had no corner been found, both angles would still be
    // 1e9 and the result 0, which fails.
    EXPECT_NEAR(4.0, std::fmod(angle - unturned + 360.0, 90.0), 1e-2);
}

// The emission is what the diamond's own surface glows with, the diffuse what its light casts on
// the rest of the world.
struct LookCase {
    const char* name;
    PropType type;
    Vec4 emission;
    Vec4 lightDiffuse;
};

void PrintTo(const LookCase& c, std::ostream* os)
{
    *os << c.name;
}

class PowerupLook : public PowerupNodeTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(PowerupLook, GlowsAndShinesInTheColourOfItsEffect)
{
    PropSpec spec(1, GetParam().type, 0.0, 0.0, 0.2, 0.2);
    PowerupNode node("P-UP", &spec, GL_LIGHT1);
    // Only the glow lights the diamond: no light on, no ambient light; colour
    // tracking gives it the colour's alpha.
    glDisable(GL_LIGHT1);
    glDisable(GL_LIGHT0);
    const float none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    auto polygons = capturePolygons([&] { drawFrame(node); }, 5.0);
    // A light keeps its parameters while it is switched off, so this reads correctly although
    // light 1 is disabled.
    const Vec4 diffuse = lightValue(GL_LIGHT1, GL_DIFFUSE);
    // The state goes back before the assertion below, which would leave the test early on failure.
    // The ambient of 0.2 is OpenGL's default.
    glDisable(GL_COLOR_MATERIAL);
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glEnable(GL_LIGHT0);

    ASSERT_FALSE(polygons.empty());
    const FeedbackVertex& v = polygons[0][0];
    EXPECT_NEAR(GetParam().emission[0], v.color[0], 1e-2);
    EXPECT_NEAR(GetParam().emission[1], v.color[1], 1e-2);
    EXPECT_NEAR(GetParam().emission[2], v.color[2], 1e-2);
    // A lit vertex takes its alpha from the diffuse material and not from the emission, so the
    // emission's fourth value is left out of the comparison.
    EXPECT_NEAR(0.7, v.color[3], 1e-2);
    EXPECT_EQ(GetParam().lightDiffuse, diffuse);
}

// The last case uses a type that is no powerup at all, and pins the speed look as the fallback.
INSTANTIATE_TEST_SUITE_P(PowerupNode, PowerupLook,
                         ::testing::Values(LookCase{"Fear", FEAR_POWERUP, {0.9f, 0, 0, 0}, {1, 0, 0, 1}},
                                           LookCase{"Freeze", FREEZE_POWERUP, {0, 0, 0.9f, 0}, {0, 0, 1, 1}},
                                           LookCase{"Speed", SPEED_POWERUP, {0, 0.9f, 0, 0}, {0, 1, 0, 1}},
                                           LookCase{"AnyOtherTypeAsSpeed", DOT, {0, 0.9f, 0, 0}, {0, 1, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerupNodeTest, OnceTakenSwitchesItsLightOffEveryFrameAndDrawsNothing)
{
    PropSpec spec(1, SPEED_POWERUP, 1.0, 1.0, 0.2, 0.2);
    PowerupNode node("P-UP", &spec, GL_LIGHT4);
    drawFrame(node);
    const double spin = node.getSpinAngle();
    // The node holds a pointer to this spec, so the change reaches it without any call on the
    // node.
    spec.setActive(false);
    for (int frame = 0; frame < 3; ++frame) {
        auto polygons = capturePolygons([&] { drawFrame(node); }, 5.0);
        EXPECT_TRUE(polygons.empty());
        EXPECT_FALSE(glIsEnabled(GL_LIGHT4));
        // Makes the next pass prove that the light is switched off again in each frame and not
        // just once.
        glEnable(GL_LIGHT4);  // even if something switched it back on
    }
    glDisable(GL_LIGHT4);
    // The spin stands still once the powerup is taken.
    EXPECT_DOUBLE_EQ(spin, node.getSpinAngle());
}

TEST_F(PowerupNodeTest, WithoutALightItIsDrawnAndTakenButTouchesNoLight)
{
    PropSpec spec(1, SPEED_POWERUP, 1.0, 1.0, 0.2, 0.2);
    PowerupNode node("P-UP", &spec, PowerupNode::NO_LIGHT);
    // Light 7 is the last of the lights checked here; its position would change if the node placed
    // a light there.
    const Vec4 before = lightValue(GL_LIGHT7, GL_POSITION);
    auto polygons = capturePolygons([&] { drawFrame(node); }, 5.0);
    EXPECT_FALSE(polygons.empty());
    spec.setActive(false);
    drawFrame(node);
    // The fixture switched all of these off, so one that is on now was touched by the node.
    for (GLenum l = GL_LIGHT1; l <= GL_LIGHT7; ++l) {
        EXPECT_FALSE(glIsEnabled(l));
    }
    EXPECT_EQ(before, lightValue(GL_LIGHT7, GL_POSITION));
    // TearDown checks that no invalid light name reached OpenGL.
}
}  // namespace
