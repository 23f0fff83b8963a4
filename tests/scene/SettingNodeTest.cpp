/*
 * Draws the sea's setting, a textured floor with translucent water over it, and checks its
 * geometry, its colours and the GL state it leaves behind. Corners, texture coordinates and unlit
 * colours come from feedback capture, where the floor is the first polygon and the water the
 * second. Blending is checked on pixels read back from the frame. The tests change GL state
 * directly and put back what would disturb later ones.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <string>

#include "WorldFeedback.h"
#include "app/Config.h"
#include "scene/ColorSpec.h"
#include "scene/GlSetup.h"
#include "scene/SettingNode.h"
#include "support/GlContext.h"

namespace {
using Vec4 = std::array<float, 4>;

// Reads a front material property. The array starts as zeros, so a query that GL rejects gives
// zeros and not stray values.
Vec4 material(GLenum pname)
{
    Vec4 v{};
    glGetMaterialfv(GL_FRONT, pname, v.data());
    return v;
}

using SettingNodeTest = GlTest;

struct RepeatCase {
    double worldWidth;
    float repeats;
};

// GoogleTest finds this overload by argument type and uses it to print the case, in place of the
// struct's raw bytes.
void PrintTo(const RepeatCase& c, std::ostream* os)
{
    *os << "width " << c.worldWidth << ", " << c.repeats << " repeats";
}

class SettingRepeat : public GlTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(SettingRepeat, FloorAndWaterAreFixedSquaresWithTheFloorTextureRepeated)
{
    SettingNode setting("SETTING", GetParam().worldWidth, 0);
    const float S = GetParam().repeats;
    // The checks below need one polygon with four corners for each square, so the captured pieces
    // are joined first.
    auto polygons = joinQuads(capturePolygons([&] { setting.render(); }, 150.0));
    ASSERT_EQ(2u, polygons.size());

    // Each corner of the floor carries its own texture coordinate.
    const FeedbackPolygon& floor = polygons[0];
    ASSERT_EQ(4u, floor.size());
    for (const FeedbackVertex& v : floor) {
        SCOPED_TRACE(::testing::Message() << v.x << ", " << v.z);
        EXPECT_NEAR(100.0, std::fabs(v.x), 1e-3);
        EXPECT_NEAR(-1.0, v.y, 1e-3);
        EXPECT_NEAR(100.0, std::fabs(v.z), 1e-3);
        // With width 20, the corner at (100, 100) carries (320, 320) and the one at (-100, 100)
        // carries (0, 320).
        EXPECT_FLOAT_EQ(v.x > 0 ? S : 0.0f, v.s);
        EXPECT_FLOAT_EQ(v.z > 0 ? S : 0.0f, v.t);
    }

    // The water has no coordinates of its own: the floor's last one stays current.
    const FeedbackPolygon& water = polygons[1];
    ASSERT_EQ(4u, water.size());
    for (const FeedbackVertex& v : water) {
        SCOPED_TRACE(::testing::Message() << v.x << ", " << v.z);
        EXPECT_NEAR(100.0, std::fabs(v.x), 1e-3);
        EXPECT_NEAR(0.0, v.y, 1e-3);
        EXPECT_NEAR(100.0, std::fabs(v.z), 1e-3);
        // The pair (S, 0) belongs to the floor corner with positive x and negative z, so that
        // corner has to be the last one drawn. Another order of corners would change the water's
        // coordinates.
        EXPECT_FLOAT_EQ(S, v.s);
        EXPECT_FLOAT_EQ(0.0f, v.t);
    }
}

// The repeats grow with the world at 16 for each unit of width: 20 gives 320, 10 gives 160 and 150
// gives 2400. The squares stay the same size throughout.
INSTANTIATE_TEST_SUITE_P(SettingNode, SettingRepeat,
                         ::testing::Values(RepeatCase{20.0, 320.0f}, RepeatCase{10.0, 160.0f},
                                           RepeatCase{150.0, 2400.0f}),
                         [](const ::testing::TestParamInfo<RepeatCase>& info) {
                             // The width is cut to a whole number because test names may not hold
                             // a point. Names must also be unique, so 20.0 and 20.5 could not both
                             // be cases.
                             return "Width" + std::to_string(static_cast<int>(info.param.worldWidth));
                         });

TEST_F(SettingNodeTest, WaterColourAndAlphaReachTheFrameUnlit)
{
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    SettingNode setting("SETTING", 20.0, 0);
    auto polygons = joinQuads(capturePolygons([&] { setting.render(); }, 150.0));
    // Lighting comes back on before the first assertion, so that a failure there cannot leave it
    // off for later tests.
    glEnable(GL_LIGHTING);
    ASSERT_EQ(2u, polygons.size());
    // Without a texture object bound the floor texture is incomplete and
    // texturing has no effect: feedback shows the plain colours.
    EXPECT_FLOAT_EQ(1.0f, polygons[0][0].color[0]);
    EXPECT_FLOAT_EQ(1.0f, polygons[0][0].color[1]);
    EXPECT_FLOAT_EQ(0.0f, polygons[0][0].color[2]);
    EXPECT_FLOAT_EQ(0.0f, polygons[1][0].color[0]);
    EXPECT_FLOAT_EQ(0.25f, polygons[1][0].color[1]);
    EXPECT_FLOAT_EQ(1.0f, polygons[1][0].color[2]);
    EXPECT_FLOAT_EQ(0.75f, polygons[1][0].color[3]);
}

// The tools show the sea in this blend without drawing it.
TEST_F(SettingNodeTest, WaterOverTheFloorIsTheColourTheBlendingDraws)
{
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_DEPTH_BUFFER_BIT);
    GlSetup::applyFixedState();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    const ColorSpec* floor = Config::OCEAN_FLOOR_COLOR;
    // The floor colour is the clear colour here, which gives the water something to blend with
    // without drawing a floor.
    glClearColor(floor->r(), floor->g(), floor->b(), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Config::OCEAN_WATER_COLOR->set();
    // With both matrices at identity this rectangle fills the viewport, so the pixel read at (10,
    // 10) lies inside it.
    glRectf(-1.0f, -1.0f, 1.0f, 1.0f);
    unsigned char drawn[4] = {};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, drawn);
    glPopAttrib();

    // As an example, water of (0, 0.25, 1) with alpha 0.75 over a floor of (1, 1, 0) gives (0.25,
    // 0.4375, 0.75). The margin of one step allows for rounding to bytes.
    const ColorSpec sea = Config::OCEAN_WATER_COLOR->over(*floor);
    EXPECT_TRUE(sea.isOpaque());
    EXPECT_NEAR(sea.r() * 255.0f, drawn[0], 1.0f);
    EXPECT_NEAR(sea.g() * 255.0f, drawn[1], 1.0f);
    EXPECT_NEAR(sea.b() * 255.0f, drawn[2], 1.0f);
}

TEST_F(SettingNodeTest, LeavesTextureLightingAndMatrixAsFoundAndTheWaterColourCurrent)
{
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    glDisable(GL_TEXTURE_2D);
    // The values set here differ from the GL defaults, so a node that reset state to the defaults,
    // and did not restore what it found, would be caught.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const Vec4 specular{0.1f, 0.2f, 0.3f, 1.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular.data());
    glMaterialf(GL_FRONT, GL_SHININESS, 7.0f);
    // Colour tracking on, as in the game: only the colour may leak out.
    glEnable(GL_COLOR_MATERIAL);
    glTranslated(1.0, 2.0, 3.0);

    SettingNode setting("SETTING", 20.0, 0);
    setting.render();

    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLint>(other), bound);
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(GL_REPLACE, mode);
    EXPECT_EQ(specular, material(GL_SPECULAR));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));

    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // GL stores matrices by column, so elements 12 to 14 hold the translation made above.
    EXPECT_DOUBLE_EQ(1.0, m[12]);
    EXPECT_DOUBLE_EQ(2.0, m[13]);
    EXPECT_DOUBLE_EQ(3.0, m[14]);
    Vec4 color{};
    glGetFloatv(GL_CURRENT_COLOR, color.data());
    EXPECT_EQ((Vec4{0.0f, 0.25f, 1.0f, 0.75f}), color);

    glDisable(GL_COLOR_MATERIAL);
    glDeleteTextures(1, &other);
}

TEST_F(SettingNodeTest, FloorShowsThroughTheWaterBothModulatedByTheFloorTexture)
{
    // A one-texel mid-grey floor texture halves every colour it modulates.
    GLuint grey = 0;
    glGenTextures(1, &grey);
    glBindTexture(GL_TEXTURE_2D, grey);
    const unsigned char texel[3] = {128, 128, 128};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
    // The texture has no mipmaps, so the default minifying filter would leave it incomplete and
    // the grey would not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    // glOrtho multiplies the current matrix, so this counts on the projection being identity when
    // the test starts.
    glOrtho(-10, 10, -10, 10, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    // The turn maps world y to eye z: the water at y = 0 lands at 0 and the floor at y = -1 lands
    // at -1, farther away. The water therefore passes the depth test after the floor and blends
    // over it.
    glRotated(90.0, 1.0, 0.0, 0.0);  // look straight down: the water is nearer
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    SettingNode setting("SETTING", 20.0, grey);
    setting.render();
    glFinish();
    unsigned char px[3] = {0, 0, 0};
    glReadBuffer(GL_BACK);
    glReadPixels(400, 300, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);

    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glDeleteTextures(1, &grey);

    // 0.75 x water (0, 0.25, 1) x 0.5 over 0.25 x floor (1, 1, 0) x 0.5.
    const double expected[3] = {0.125 * 255, (0.09375 + 0.125) * 255, 0.375 * 255};
    for (int c = 0; c < 3; ++c) {
        // The expected bytes are about 32, 56 and 96. The margin covers the texel, which at 128 of
        // 255 is slightly over a half, and rounding in the blend.
        EXPECT_NEAR(expected[c], px[c], 3.0) << "channel " << c;
    }
}
}  // namespace
