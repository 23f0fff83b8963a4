/*
 * Checks the island's shape, texture coordinates, colour and the GL state it leaves behind. Shape,
 * coordinates and unlit colour are read from polygons captured in feedback, with no pixels
 * involved. The last test draws a wall and two islands lit and reads the back buffer, because the
 * error it guards against lies in the material used for lighting, which the unlit capture does not
 * show.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <memory>

#include "WorldFeedback.h"
#include "scene/BoxNode.h"
#include "scene/IslandNode.h"
#include "sim/PropSpec.h"
#include "support/GlContext.h"

namespace {
using Vec4 = std::array<float, 4>;

Vec4 material(GLenum pname)
{
    Vec4 v{};
    glGetMaterialfv(GL_FRONT, pname, v.data());
    return v;
}

using IslandNodeTest = GlTest;

TEST_F(IslandNodeTest, IsAnEllipsoidCentredOnTheSeaFloorWithOneCopyOfTheTexture)
{
    // The prop goes away before drawing: the node keeps copies of its values.
    auto spec = std::make_unique<PropSpec>(1, ISLAND, 10.0, 6.0, 4.0, 3.0);
    IslandNode island("ISLAND", spec.get(), 0);
    spec.reset();

    auto polygons = capturePolygons([&] { island.render(); }, 20.0);
    ASSERT_FALSE(polygons.empty());
    for (const FeedbackPolygon& p : polygons) {
        for (const FeedbackVertex& v : p) {
            // Each vertex must satisfy the equation of an ellipsoid centred at (10, -1, 6) with
            // half-axes 4, 1.5 and 3. The top, (10, 0.5, 6), gives 0 + 1 + 0 = 1.
            const double dx = (v.x - 10.0) / 4.0;
            const double dy = (v.y + 1.0) / 1.5;
            const double dz = (v.z - 6.0) / 3.0;
            ASSERT_NEAR(1.0, dx * dx + dy * dy + dz * dz, 1e-3) << v.x << " " << v.y << " " << v.z;
        }
    }
    Range x = rangeOf(polygons, &FeedbackVertex::x);
    Range y = rangeOf(polygons, &FeedbackVertex::y);
    Range z = rangeOf(polygons, &FeedbackVertex::z);
    // The equation would also hold for a mere piece of the surface; the extremes show that it is
    // whole: 10 ± 4, -1 ± 1.5 and 6 ± 3.
    EXPECT_NEAR(6.0, x.min, 1e-3);
    EXPECT_NEAR(14.0, x.max, 1e-3);
    EXPECT_NEAR(-2.5, y.min, 1e-3);
    EXPECT_NEAR(0.5, y.max, 1e-3) << "the top stands half a unit above the water";
    EXPECT_NEAR(3.0, z.min, 1e-3);
    EXPECT_NEAR(9.0, z.max, 1e-3);

    // Starting values far outside the expected range, so the first vertex replaces them all.
    float sMin = 1e9f, sMax = -1e9f, tMin = 1e9f, tMax = -1e9f;
    for (const FeedbackPolygon& p : polygons) {
        for (const FeedbackVertex& v : p) {
            sMin = std::min(sMin, v.s);
            sMax = std::max(sMax, v.s);
            tMin = std::min(tMin, v.t);
            tMax = std::max(tMax, v.t);
        }
    }
    // Running exactly from 0 to 1 both ways means one copy; a maximum of 2 would mean the image
    // repeats.
    EXPECT_FLOAT_EQ(0.0f, sMin);
    EXPECT_FLOAT_EQ(1.0f, sMax);
    EXPECT_FLOAT_EQ(0.0f, tMin);
    EXPECT_FLOAT_EQ(1.0f, tMax);
}

TEST_F(IslandNodeTest, LeavesLightingTextureAndMatrixAsFound)
{
    GLuint sand = 0;
    // Only a name is needed: it differs from 0, so a binding left behind shows, and no image is
    // ever loaded.
    glGenTextures(1, &sand);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    // Otherwise the materials set below would follow the current colour instead of keeping their
    // values.
    glDisable(GL_COLOR_MATERIAL);
    // Three different colours, so that a restore that mixed up ambient, diffuse and specular would
    // fail.
    const Vec4 ambient{0.3f, 0.1f, 0.1f, 1.0f};
    const Vec4 diffuse{0.1f, 0.3f, 0.1f, 1.0f};
    const Vec4 specular{0.1f, 0.1f, 0.3f, 1.0f};
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient.data());
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse.data());
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular.data());
    glMaterialf(GL_FRONT, GL_SHININESS, 3.0f);
    glTranslated(-4.0, 0.0, 2.0);

    PropSpec spec(1, ISLAND, 10.0, 6.0, 4.0, 3.0);
    IslandNode island("ISLAND", &spec, sand);
    island.render();

    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // Starts at -1, so a query that wrote nothing could not pass for texture 0.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(0, bound);
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(GL_DECAL, mode);
    EXPECT_EQ(ambient, material(GL_AMBIENT));
    EXPECT_EQ(diffuse, material(GL_DIFFUSE));
    EXPECT_EQ(specular, material(GL_SPECULAR));
    Vec4 shininess{};
    glGetMaterialfv(GL_FRONT, GL_SHININESS, shininess.data());
    EXPECT_EQ(3.0f, shininess[0]);
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // Elements 12 and 14 are the x and z translation set before drawing; element 5 is the y scale,
    // which would not be 1 if the island's stretching stayed on the matrix.
    EXPECT_DOUBLE_EQ(-4.0, m[12]);
    EXPECT_DOUBLE_EQ(2.0, m[14]);
    EXPECT_DOUBLE_EQ(1.0, m[5]);

    glDeleteTextures(1, &sand);
}

TEST_F(IslandNodeTest, DrawsItsDarkGreyUnderTheShinyMaterial)
{
    // Unlit feedback shows the current colour the island sets.
    glDisable(GL_LIGHTING);
    PropSpec spec(1, ISLAND, 0.0, 0.0, 1.0, 1.0);
    IslandNode island("ISLAND", &spec, 0);
    auto polygons = capturePolygons([&] { island.render(); }, 5.0);
    // Switched back on before the assertion, which would leave the test early and keep lighting
    // off for later ones.
    glEnable(GL_LIGHTING);
    ASSERT_FALSE(polygons.empty());
    EXPECT_FLOAT_EQ(0.2f, polygons[0][0].color[0]);
    EXPECT_FLOAT_EQ(0.2f, polygons[0][0].color[1]);
    EXPECT_FLOAT_EQ(0.2f, polygons[0][0].color[2]);
}

// Level 3 draws a wall and then several islands. Each island leaves the
// current colour at its grey while its pop hands the material back to the
// wall's light grey; the next island sets the same grey again, and the
// driver may drop that call. Every island must still show its dark grey.
TEST_F(IslandNodeTest, IslandsAfterAWallKeepTheirOwnGrey)
{
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_DEPTH_TEST);
    // Without blending, a pixel holds the shape's own grey and nothing of what lies behind it.
    glDisable(GL_BLEND);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    // A white light straight from the viewer, whatever earlier tests left.
    const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    // With no ambient part from this light, the shades compared below depend mainly on its diffuse
    // light.
    const Vec4 none{0.0f, 0.0f, 0.0f, 1.0f};
    const Vec4 front{0.0f, 0.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, none.data());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white.data());
    glLightfv(GL_LIGHT0, GL_POSITION, front.data());
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    // 12 units across 800 by 600 pixels make about 67 pixels per unit sideways and 50 upwards. The
    // islands at x -3 and 3 centre on columns 200 and 600, and row 275 is y -0.5.
    glOrtho(-6, 6, -6, 6, -20, 20);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    PropSpec wallSpec(1, BOX, 0.0, 0.0, 2.0, 2.0);
    PropSpec leftSpec(2, ISLAND, -3.0, 0.0, 1.5, 1.5);
    PropSpec rightSpec(3, ISLAND, 3.0, 0.0, 1.5, 1.5);
    BoxNode wall("BOX", &wallSpec, 0);
    IslandNode left("ISLAND", &leftSpec, 0);
    IslandNode right("ISLAND", &rightSpec, 0);
    // The order matters: the wall has to leave its light grey before the first island, and only
    // the second island repeats a colour that is already current.
    wall.render();
    left.render();
    right.render();
    glFinish();

    // Half a unit below the water, across the three shapes, lit head-on.
    auto grey = [](int x) {
        unsigned char px[3] = {0, 0, 0};
        glReadBuffer(GL_BACK);
        glReadPixels(x, 275, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);
        return int(px[0]);
    };
    const int wallGrey = grey(400);
    const int leftGrey = grey(200);
    const int rightGrey = grey(600);
    EXPECT_GT(wallGrey, 150) << "the wall is light grey";
    EXPECT_LT(leftGrey, 100) << "the first island is dark grey";
    // Both islands have the same size and are read at the same point of their surface under a
    // directional light, so only rounding may separate them.
    EXPECT_NEAR(leftGrey, rightGrey, 2) << "the second island is drawn like the first";

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHT0);
}
}  // namespace
