/*
 * Checks that props loaded from model files are normalised, placed, scaled and coloured by their
 * type, and that a missing or malformed file yields a prop that draws nothing. Each fixture test
 * works in its own temporary directory, because the models are looked up by relative name: a test
 * first puts there the cube, the bundled models, a broken file or nothing, and then builds its
 * nodes. Geometry and colours are mostly read from captured polygons, while the tests about
 * shading and drawing shortcuts compare real pixels.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <GL/glu.h>

#include <vector>

#include "WorldFeedback.h"
#include "look/PropLook.h"
#include "scene/ColorSpec.h"
#include "scene/DrawContext.h"
#include "scene/DrawShortcuts.h"
#include "scene/GameWindow.h"
#include "scene/GlObjects.h"
#include "scene/GlSetup.h"
#include "scene/ObjNode.h"
#include "sim/PropSpec.h"
#include "support/GlContext.h"
#include "support/Process.h"

namespace {
// A cube from -1 to 1: loading enlarges its box by a tenth, so after
// normalising its corners lie at +-1/1.1.
const char* const CUBE =
    "# test cube\n"
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\n"
    "v -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "vn 0 0 -1\nvn 0 0 1\nvn -1 0 0\nvn 1 0 0\nvn 0 -1 0\nvn 0 1 0\n"
    "f 1//1 4//1 3//1 2//1\nf 5//2 6//2 7//2 8//2\nf 1//3 5//3 8//3 4//3\n"
    "f 2//4 3//4 7//4 6//4\nf 1//5 2//5 6//5 5//5\nf 4//6 8//6 7//6 3//6\n";
const double CORNER = 1.0 / 1.1;

// Runs each test in a fresh working directory holding the three models.
class ObjNodeTest : public GlTest {
protected:
    // The old directory is remembered before the change, since TearDown needs it to get back. The
    // working directory belongs to the whole process, so leaving it changed would affect every
    // later test.
    void SetUp() override
    {
        GlTest::SetUp();
        char buffer[4096] = {0};
        ASSERT_NE(nullptr, getcwd(buffer, sizeof buffer));
        previousDir = buffer;
        dir = makeTempDir();
        ASSERT_EQ(0, chdir(dir.c_str()));
    }
    void TearDown() override
    {
        // Step out before deleting, so that the process is never left in a directory that no
        // longer exists.
        EXPECT_EQ(0, chdir(previousDir.c_str()));
        std::filesystem::remove_all(dir);
        GlTest::TearDown();
    }
    // Writes the same cube under each type's file name, so differences between the drawn props
    // come from their type and not from their shape. Tests that leave this call out start with an
    // empty directory.
    void writeModels()
    {
        for (PropType type : {TORCH, THRONE, TROPHY}) {
            std::ofstream(PropLook::of(type).file) << CUBE;
        }
    }
    std::string previousDir;
    std::string dir;
};

// The name serves three times: as the node's ID, as the suffix of the test's name and as the text
// printed on failure. It must therefore be unique and made of letters, digits or underscores.
struct PlacementCase {
    const char* name;
    PropType type;
    double x, y, xDim, yDim;
};

// GoogleTest finds this by argument type; without it a failing case would be printed as raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.name;
}

class ObjPlacement : public ObjNodeTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ObjPlacement, ModelIsNormalisedThenPlacedAndScaledByItsType)
{
    writeModels();
    const PlacementCase& c = GetParam();
    const PropLook look = PropLook::of(c.type);
    // The spec's x and y lie on the ground and become GL's x and z, while GL's y is the height.
    // For the torch at x = 4 with xDim 0.3 and a footprint f, the half width is 0.3f; the cube's
    // corners reach 0.909 of that, so x runs from 4 - 0.273f to 4 + 0.273f.
    const double halfX = c.xDim * look.footprint;
    const double halfZ = c.yDim * look.footprint;
    PropSpec spec(1, c.type, c.x, c.y, c.xDim, c.yDim);
    ObjNode node(c.name, &spec);
    auto polygons = capturePolygons([&] { node.render(); }, 10.0);
    ASSERT_EQ(12u, polygons.size()) << "six quads split in two";
    Range x = rangeOf(polygons, &FeedbackVertex::x);
    Range y = rangeOf(polygons, &FeedbackVertex::y);
    Range z = rangeOf(polygons, &FeedbackVertex::z);
    EXPECT_NEAR(c.x - halfX * CORNER, x.min, 1e-4);
    EXPECT_NEAR(c.x + halfX * CORNER, x.max, 1e-4);
    EXPECT_NEAR(look.centreHeight - look.verticalScale * CORNER, y.min, 1e-4);
    EXPECT_NEAR(look.centreHeight + look.verticalScale * CORNER, y.max, 1e-4);
    EXPECT_NEAR(c.y - halfZ * CORNER, z.min, 1e-4);
    EXPECT_NEAR(c.y + halfZ * CORNER, z.max, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(ObjNode, ObjPlacement,
                         ::testing::Values(PlacementCase{"TORCH", TORCH, 4, 6, 0.3, 0.3},
                                           PlacementCase{"THRONE", THRONE, 1, 2, 0.4, 0.6},
                                           PlacementCase{"TROPHY", TROPHY, 2, 3, 0.5, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjNodeTest, DrawsInItsColourAndLeavesMatrixAndMaterialAsFound)
{
    writeModels();
    PropSpec spec(1, TORCH, 4, 6, 0.3, 0.3);
    ObjNode node("TORCH", &spec);
    // With lighting on, the captured colours would be the lit result; without it they are the
    // prop's own.
    glDisable(GL_LIGHTING);
    auto polygons = capturePolygons([&] { node.render(); }, 10.0);
    glEnable(GL_LIGHTING);
    ASSERT_FALSE(polygons.empty());
    const ColorSpec* torch = PropLook::of(TORCH).color;
    EXPECT_FLOAT_EQ(torch->r(), polygons[0][0].color[0]);
    EXPECT_FLOAT_EQ(torch->g(), polygons[0][0].color[1]);
    EXPECT_FLOAT_EQ(torch->b(), polygons[0][0].color[2]);

    // With colour tracking off, a material changes only by explicit calls, so the specular value
    // set here must still be there after the node has drawn.
    glDisable(GL_COLOR_MATERIAL);
    const float specular[4] = {0.0f, 0.1f, 0.2f, 1.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glTranslated(0.0, 3.0, 0.0);
    node.render();
    float after[4] = {};
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, after);
    EXPECT_FLOAT_EQ(0.2f, after[2]);
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // Matrices are stored by column, so element 13 is the y translation: the 3.0 from above must
    // be all that remains, without the prop's own placement on top.
    EXPECT_DOUBLE_EQ(3.0, m[13]);
}

TEST_F(ObjNodeTest, TheBundledModelsAsOnePrimitiveKeepEveryPixel)
{
    // SetUp has moved to an empty directory, so the real models are copied in under the names the
    // nodes look for.
    for (PropType type : {TORCH, THRONE, TROPHY}) {
        const std::string file = PropLook::of(type).file;
        std::filesystem::copy_file(std::string(TARNWICK_DATA_DIR) + "/" + file, file);
    }
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    GlSetup::applyFixedState();
    GlSetup::applyProjection(800, 600);
    glEnable(GL_LIGHT0);
    for (PropType type : {TORCH, THRONE, TROPHY}) {
        PropSpec spec(1, type, 0.0, 0.0, 0.5, 0.5);
        // Under a scene's own objects, as the game draws it.
        GlObjects objects;
        DrawShortcuts shortcuts;
        const DrawContext drawing(shortcuts, &objects);
        // Declared last and so destroyed first, while the context and the GL objects it draws with
        // still exist.
        ObjNode node("MODEL", &spec);
        // Close enough to fill the window, from the side, above and below.
        const double eyes[3][3] = {{1.6, 0.6, 0.4}, {-0.5, 2.2, 1.0}, {0.3, -0.9, -1.5}};
        for (const double* eye : eyes) {
            std::vector<unsigned char> frames[2];
            for (bool onePrimitive : {false, true}) {
                // The same node draws both frames from the same eye, so this flag is the only
                // difference between them. As an index below, false gives frame 0 and true frame
                // 1.
                shortcuts.compiledShapes = onePrimitive;
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                glMatrixMode(GL_MODELVIEW);
                glLoadIdentity();
                gluLookAt(eye[0], eye[1], eye[2], 0.0, 0.4, 0.0, 0.0, 1.0, 0.0);
                node.render();
                frames[onePrimitive] = GameWindow::readBack();
            }
            EXPECT_TRUE(frames[0] == frames[1]) << PropLook::of(type).file << " seen from " << eye[0];
        }
    }
    // This brings back lights and enables but no matrices, so projection and modelview are reset
    // separately.
    glPopAttrib();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

TEST_F(ObjNodeTest, EveryPropOfAKindShowsItsColourWhateverWasDrawnBefore)
{
    writeModels();
    // Colour tracking on from the start, as in the game; lit from aside so
    // no highlight washes the colour out.
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const float aside[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, aside);
    PropSpec spec(1, TORCH, 0, 0, 0.3, 0.3);
    ObjNode first("TORCH", &spec);
    ObjNode second("TORCH", &spec);
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    // glOrtho multiplies onto the current projection, so this view is right only when starting
    // from the identity. The prop at the origin then covers the window's centre, pixel (400, 300).
    glOrtho(-2, 2, -2, 2, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glColor4f(0.9f, 0.9f, 0.9f, 1.0f);  // what a wall leaves behind
    // The first prop follows the wall's colour, the second follows a prop of the same colour, and
    // the first is then drawn again. A node that set its colour only once, or only when first
    // built, would fail in one of these rounds.
    for (ObjNode* node : {&first, &second, &first}) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        node->render();
        glFinish();
        unsigned char px[3] = {0, 0, 0};
        glReadBuffer(GL_BACK);
        glReadPixels(400, 300, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);
        // The margin of 30 levels demands a clear brown: 120, 80, 40 passes, while a grey such as
        // 90, 90, 90 fails.
        EXPECT_GT(px[0], px[1] + 30) << "torch brown: " << int(px[0]) << " " << int(px[1]) << " " << int(px[2]);
        EXPECT_GT(px[1], px[2] + 30) << "torch brown: " << int(px[0]) << " " << int(px[1]) << " " << int(px[2]);
    }
    // Direction (0, 0, 1, 0) is the position GL gives a light initially.
    const float overhead[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, overhead);
    glDisable(GL_NORMALIZE);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHT0);
}

// No model is written here, so the file cannot be opened. Building and drawing the node must both
// still succeed.
TEST_F(ObjNodeTest, AMissingModelGivesAPropThatDrawsNothing)
{
    PropSpec spec(1, THRONE, 1, 1, 0.5, 0.5);
    ObjNode node("THRONE", &spec);
    auto polygons = capturePolygons([&] { node.render(); }, 10.0);
    EXPECT_TRUE(polygons.empty());
}

TEST_F(ObjNodeTest, AModelThatBreaksTheFormatDrawsNothing)
{
    // Face indices count from 1 and there are three vertices, so 1 and 2 exist but 9 points past
    // the end.
    std::ofstream(PropLook::of(TROPHY).file) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n";
    PropSpec spec(1, TROPHY, 1, 1, 0.5, 0.5);
    ObjNode node("TROPHY", &spec);
    auto polygons = capturePolygons([&] { node.render(); }, 10.0);
    EXPECT_TRUE(polygons.empty());
}

// The death check runs the constructor in a child process and looks for the text in its error
// output. An island is a valid prop but none of the three types with a model.
TEST(ObjNodeDeathTest, AnythingButAModelPropIsAProgrammingError)
{
    PropSpec island(1, ISLAND, 1, 1, 2, 2);
    EXPECT_DEATH(ObjNode("ISLAND", &island), "model prop");
}
}  // namespace
