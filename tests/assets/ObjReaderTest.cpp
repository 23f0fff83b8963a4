/*
 * Loads small OBJ files through objReader and checks its error code, counts and bounds, and what
 * it draws in a GL context. Texts are written to the fixture's temporary directory and loaded by
 * path; draw then captures displayObj through GL feedback and turns the values back into object
 * coordinates. Tests that fit a model call centerObject, then resizeObject, and read bounds or
 * draw only afterwards. Feedback may rotate a polygon's corners, so drawn polygons are lined up
 * with startingAt before they are compared.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/objreader.h"
#include "support/GlContext.h"
#include "support/Process.h"

namespace {

// draw fills this with a braced list, so the fields must stay in the order x, y, z, s, t.
struct DrawnVertex {
    float x, y, z;
    float s, t;
};
using Polygon = std::vector<DrawnVertex>;

// Draws through feedback with a projection that maps object coordinates
// -100..100 one to one onto a 200 x 200 viewport.
class ObjReaderTest : public GlTest {
protected:
    // Undoes the 200 x 200 viewport that draw leaves behind; the base class is torn down last,
    // after the GL call.
    void TearDown() override
    {
        glViewport(0, 0, 800, 600);
        std::filesystem::remove_all(directory);
        GlTest::TearDown();
    }

    std::string write(const std::string& text)
    {
        std::string path = directory + "/model" + std::to_string(files++) + ".obj.txt";
        // The counter gives each file of a test its own name. The stream is a temporary that
        // closes at the end of the statement, so the text is on disk before the path is returned.
        std::ofstream(path) << text;
        return path;
    }

    void load(objReader& reader, const std::string& path)
    {
        // A writable copy of the path; the range leaves out the terminator, which is therefore
        // added by hand.
        std::vector<char> name(path.begin(), path.end());
        name.push_back('\0');
        reader.loadObj(name.data());
    }

    std::vector<Polygon> draw(objReader& reader)
    {
        glViewport(0, 0, 200, 200);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Window x becomes object x + 100, so 1 arrives as 101, and depth runs from 0 at z = 100
        // to 1 at z = -100. The loop below undoes both, so these numbers and its formulas belong
        // together.
        glOrtho(-100, 100, -100, 100, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        // Holds 1872 triangles of 2 + 3 * 11 = 35 floats. A larger model would make the count
        // returned below negative and the result empty.
        std::vector<GLfloat> buffer(1 << 16);
        // The buffer has to be set before feedback mode is entered; GL rejects the call
        // afterwards.
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        reader.displayObj();
        const GLint used = glRenderMode(GL_RENDER);
        std::vector<Polygon> polygons;
        for (GLint i = 0; i < used;) {
            // A record is a token, a corner count and 11 floats per corner. The walk knows
            // polygons only, so a point or line record would throw it out of step.
            EXPECT_EQ(GL_POLYGON_TOKEN, static_cast<GLint>(buffer[i]));
            const int corners = static_cast<int>(buffer[i + 1]);
            i += 2;
            Polygon polygon;
            for (int c = 0; c < corners; ++c, i += 11) {
                // x, y, z, then RGBA, then s, t, r, q.
                polygon.push_back({buffer[i] - 100, buffer[i + 1] - 100, 100 * (1 - 2 * buffer[i + 2]), buffer[i + 7],
                                   buffer[i + 8]});
            }
            polygons.push_back(polygon);
        }
        return polygons;
    }

    std::string directory = makeTempDir();
    int files = 0;
};

// Feedback may start a polygon at any of its corners: turn it so that it
// starts at the corner nearest to (x, y), keeping the winding.
Polygon startingAt(const Polygon& polygon, float x, float y)
{
    // Distance is |dx| + |dy| and ignores z, so the wanted corner must be unique in x and y; on a
    // tie the earlier one wins.
    std::size_t first = 0;
    float best = 1e30f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const float d = std::fabs(polygon[i].x - x) + std::fabs(polygon[i].y - y);
        if (d < best) {
            best = d;
            first = i;
        }
    }
    Polygon turned;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        // The modulo wraps past the end: with first = 1, corners 2 0 1 come out as 0 1 2.
        turned.push_back(polygon[(first + i) % polygon.size()]);
    }
    return turned;
}

void expectVertex(const DrawnVertex& v, float x, float y, float z)
{
    EXPECT_NEAR(x, v.x, 1e-3);
    EXPECT_NEAR(y, v.y, 1e-3);
    EXPECT_NEAR(z, v.z, 1e-3);
}

TEST_F(ObjReaderTest, CountsAndEnlargedBoundsAfterLoading)
{
    objReader reader;
    load(reader, write("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 -1\nf 1 2 3 4\nf 1 2 3\n"));
    ASSERT_EQ(0, reader.getError());
    EXPECT_EQ(4, reader.getVertexCount());
    // The quad counts as two triangles, the second face as one.
    EXPECT_EQ(3, reader.getTriangleCount());
    float minX, maxX, minY, maxY, minZ, maxZ;
    reader.getBoundingVolume(&minX, &maxX, &minY, &maxY, &minZ, &maxZ);
    EXPECT_FLOAT_EQ(0.0f, minX);
    EXPECT_FLOAT_EQ(1.1f, maxX);
    EXPECT_FLOAT_EQ(0.0f, minY);
    EXPECT_FLOAT_EQ(1.1f, maxY);
    EXPECT_FLOAT_EQ(-1.1f, minZ);
    EXPECT_FLOAT_EQ(0.0f, maxZ);
}

TEST_F(ObjReaderTest, CentringAndResizingFitTheWidestAxisToTheCube)
{
    objReader reader;
    load(reader, write("v 0 0 0\nv 10 2 1\nv 10 0 0\nf 1 2 3\n"));
    reader.centerObject();
    reader.resizeObject();
    ASSERT_EQ(0, reader.getError());
    float minX, maxX, minY, maxY, minZ, maxZ;
    reader.getBoundingVolume(&minX, &maxX, &minY, &maxY, &minZ, &maxZ);
    // One scale serves all axes and keeps the proportions: half-widths 5.5, 1.1 and 0.55 divided
    // by 5.5 give 1, 0.2 and 0.1.
    EXPECT_FLOAT_EQ(-1.0f, minX);
    EXPECT_FLOAT_EQ(1.0f, maxX);
    EXPECT_NEAR(-0.2f, minY, 1e-6);
    EXPECT_NEAR(0.2f, maxY, 1e-6);
    EXPECT_NEAR(-0.1f, minZ, 1e-6);
    EXPECT_NEAR(0.1f, maxZ, 1e-6);

    // Box 0..11 x 0..2.2 x 0..1.1 centred, then divided by 5.5.
    const std::vector<Polygon> polygons = draw(reader);
    ASSERT_EQ(1u, polygons.size());
    ASSERT_EQ(3u, polygons[0].size());
    const Polygon drawn = startingAt(polygons[0], -1.0f, -0.2f);
    expectVertex(drawn[0], -1.0f, -0.2f, -0.1f);
    // Vertex (10, 2, 1) less the centre (5.5, 1.1, 0.55) is (4.5, 0.9, 0.45). It stays short of 1
    // because the box was enlarged by a tenth.
    expectVertex(drawn[1], 4.5f / 5.5f, 0.9f / 5.5f, 0.45f / 5.5f);
    expectVertex(drawn[2], 4.5f / 5.5f, -0.2f, -0.1f);
}

TEST_F(ObjReaderTest, QuadIsDrawnAsTwoTrianglesWithTextureAndNormals)
{
    objReader reader;
    load(reader, write("v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n"
                       "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                       "vn 0 0 1\nvn 0 1 0\n"
                       "f 1/1/2 2/2/2 3/3/2 4/4/1\n"));
    ASSERT_EQ(0, reader.getError());
    const std::vector<Polygon> polygons = draw(reader);
    ASSERT_EQ(2u, polygons.size());
    // Each entry is x, y, s, t; the quad is split as a fan around its first corner.
    const float corners[2][3][4] = {{{-1, -1, 0, 0}, {1, -1, 1, 0}, {1, 1, 1, 1}},
                                    {{-1, -1, 0, 0}, {1, 1, 1, 1}, {-1, 1, 0, 1}}};
    for (int p = 0; p < 2; ++p) {
        ASSERT_EQ(3u, polygons[p].size());
        const Polygon drawn = startingAt(polygons[p], corners[p][0][0], corners[p][0][1]);
        for (int c = 0; c < 3; ++c) {
            expectVertex(drawn[c], corners[p][c][0], corners[p][c][1], 0.0f);
            EXPECT_FLOAT_EQ(corners[p][c][2], drawn[c].s);
            EXPECT_FLOAT_EQ(corners[p][c][3], drawn[c].t);
        }
    }
    // The last corner drawn is the quad's fourth, with the first normal.
    GLfloat normal[3] = {};
    // The feedback values hold no normals, so the current normal left by the last corner is read
    // instead. That corner names (0, 0, 1) and the others (0, 1, 0), which tells them apart.
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    EXPECT_FLOAT_EQ(1.0f, normal[2]);
    EXPECT_FLOAT_EQ(0.0f, normal[1]);
}

struct FailedLoad {
    const char* name;
    // The file's text; null for a file that is not there.
    const char* text;
    // The code after loading, and after centring and resizing; a failed
    // load also empties the reader.
    int codeAfterLoad;
    int code;
};

void PrintTo(const FailedLoad& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds GetParam to a fixture that is already a Test; TestWithParam would bring
// in a second Test base.
class ObjReaderFailure : public ObjReaderTest, public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(ObjReaderFailure, LeavesItsCodeAndAReaderThatDrawsNothing)
{
    const FailedLoad& c = GetParam();
    objReader reader;
    load(reader, c.text == nullptr ? directory + "/absent.obj.txt" : write(c.text));
    EXPECT_EQ(c.codeAfterLoad, reader.getError());
    // The NoExtent row loads with code 0 and keeps its counts, so the emptiness is checked for
    // failed loads only.
    if (c.codeAfterLoad != 0) {
        EXPECT_EQ(0, reader.getVertexCount());
        EXPECT_EQ(0, reader.getTriangleCount());
    }
    // Both calls are made on a failed reader too, and must leave its earlier code in place.
    reader.centerObject();
    reader.resizeObject();
    EXPECT_EQ(c.code, reader.getError());
    EXPECT_TRUE(draw(reader).empty());
}

// A good face comes before the bad line in two rows, so the zero counts show that nothing read
// earlier is kept. In NoExtent all points are the origin; a tenth of 0 adds nothing, and the box
// has no width to scale by.
INSTANTIATE_TEST_SUITE_P(
    ObjReader, ObjReaderFailure,
    ::testing::Values(FailedLoad{"MissingFile", nullptr, 4, 4},
                      FailedLoad{"FaceBeyondTheVertices", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 4\n", 8, 8},
                      FailedLoad{"VertexLineWithoutNumbers", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nv ", 2, 2},
                      FailedLoad{"NoExtent", "v 0 0 0\nv 0 0 0\nv 0 0 0\nf 1 2 3\n", 0, 8}),
    [](const ::testing::TestParamInfo<FailedLoad>& info) { return std::string(info.param.name); });

TEST_F(ObjReaderTest, AMissingFileLeavesTheBoundsAloneAndOutlivesALaterGoodLoad)
{
    objReader reader;
    load(reader, directory + "/absent.obj.txt");
    // The sevens are markers: they survive only if the reader leaves its output arguments
    // unwritten.
    float bounds[6] = {7, 7, 7, 7, 7, 7};
    reader.getBoundingVolume(&bounds[0], &bounds[1], &bounds[2], &bounds[3], &bounds[4], &bounds[5]);
    for (float b : bounds) {
        EXPECT_EQ(7.0f, b);
    }
    load(reader, write("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    // The code of the first failure stays, and the good model is not drawn.
    EXPECT_EQ(4, reader.getError());
    EXPECT_TRUE(draw(reader).empty());
}

TEST_F(ObjReaderTest, FlatModelIsNormalisedAlongItsOtherAxes)
{
    objReader reader;
    // All points have y = 0. One flat axis is accepted, unlike a model flat in all three: x spans
    // 0 to 4.4, so its half-width 2.2 sets the scale.
    load(reader, write("v 0 0 0\nv 4 0 0\nv 4 0 2\nv 0 0 2\nf 1 2 3 4\n"));
    reader.centerObject();
    reader.resizeObject();
    ASSERT_EQ(0, reader.getError());
    float minX, maxX, minY, maxY, minZ, maxZ;
    reader.getBoundingVolume(&minX, &maxX, &minY, &maxY, &minZ, &maxZ);
    EXPECT_FLOAT_EQ(1.0f, maxX);
    EXPECT_FLOAT_EQ(0.0f, minY);
    EXPECT_FLOAT_EQ(0.0f, maxY);
    EXPECT_EQ(2u, draw(reader).size());
}

TEST_F(ObjReaderTest, ASecondLoadReplacesTheFirstModel)
{
    objReader reader;
    load(reader, write("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    load(reader, write("v 0 0 0\nv 2 0 0\nv 2 2 0\nv 0 2 0\nv 1 1 1\nf 1 2 3 4\n"));
    ASSERT_EQ(0, reader.getError());
    // Leftovers of the first model would give 8 vertices and 3 triangles. The fifth vertex is
    // counted although no face uses it.
    EXPECT_EQ(5, reader.getVertexCount());
    EXPECT_EQ(2, reader.getTriangleCount());
    EXPECT_EQ(2u, draw(reader).size());
}

}  // namespace
