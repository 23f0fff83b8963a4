/*
 * Renders boxes and reads their polygons back to check size, texture repeats and the GL state left
 * behind. Captured polygons are joined until a box has six faces, then a face is picked by the one
 * coordinate its corners share, and its largest s and t give the repeats. A box is centred on its
 * spec's x and z and spans y from -1 to 1.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "WorldFeedback.h"
#include "app/Config.h"
#include "scene/BoxNode.h"
#include "sim/PropSpec.h"
#include "support/GlContext.h"

namespace {
using Vec4 = std::array<float, 4>;

// The face whose every corner lies at the given value of one coordinate.
const FeedbackPolygon* faceAt(const std::vector<FeedbackPolygon>& polygons, double FeedbackVertex::*coordinate,
                              double value)
{
    // The first match wins, and the pointer refers into the caller's vector, so it must not
    // outlive it. Corners may be off by less than 1e-3.
    for (const FeedbackPolygon& p : polygons) {
        bool all = true;
        for (const FeedbackVertex& v : p) {
            all = all && std::fabs(v.*coordinate - value) < 1e-3;
        }
        if (all) {
            return &p;
        }
    }
    return nullptr;
}

// Equals the number of repeats along s as long as the coordinates start at 0; the result is never
// below 0.
float maxS(const FeedbackPolygon& p)
{
    float m = 0.0f;
    for (const FeedbackVertex& v : p) {
        m = std::max(m, v.s);
    }
    return m;
}

float maxT(const FeedbackPolygon& p)
{
    float m = 0.0f;
    for (const FeedbackVertex& v : p) {
        m = std::max(m, v.t);
    }
    return m;
}

using BoxNodeTest = GlTest;

TEST_F(BoxNodeTest, LongWallSpansItsFullSizesFromTheSeaFloorUpAndRepeatsPerUnit)
{
    // Centre x 10 and length 20 give x from 0 to 20; depth 0.5 around z 0 gives -0.25 to 0.25.
    auto spec = std::make_unique<PropSpec>(1, BOX, 10.0, 0.0, 20.0, 0.5);
    BoxNode box("BOX", spec.get(), 0);
    spec.reset();  // the node keeps copies

    auto polygons = joinQuads(capturePolygons([&] { box.render(); }, 30.0));
    ASSERT_EQ(6u, polygons.size());
    Range x = rangeOf(polygons, &FeedbackVertex::x);
    Range y = rangeOf(polygons, &FeedbackVertex::y);
    Range z = rangeOf(polygons, &FeedbackVertex::z);
    EXPECT_NEAR(0.0, x.min, 1e-3);
    EXPECT_NEAR(20.0, x.max, 1e-3);
    EXPECT_NEAR(-1.0, y.min, 1e-3);
    EXPECT_NEAR(1.0, y.max, 1e-3);
    EXPECT_NEAR(-0.25, z.min, 1e-3);
    EXPECT_NEAR(0.25, z.max, 1e-3);

    struct Face {
        const char* name;
        double FeedbackVertex::*axis;
        double at;
        // Expected largest s and t on the face, that is, its repeats in each direction.
        float along;
        float up;
    };
    // One repeat per unit: length 20 gives 20 and height 2 gives 2, while depth 0.5 is rounded up
    // to 1.
    const Face faces[] = {
        {"+z", &FeedbackVertex::z, 0.25, 20.0f, 2.0f}, {"-z", &FeedbackVertex::z, -0.25, 20.0f, 2.0f},
        {"+x", &FeedbackVertex::x, 20.0, 1.0f, 2.0f},  {"-x", &FeedbackVertex::x, 0.0, 1.0f, 2.0f},
        {"top", &FeedbackVertex::y, 1.0, 20.0f, 1.0f}, {"bottom", &FeedbackVertex::y, -1.0, 20.0f, 1.0f},
    };
    for (const Face& f : faces) {
        SCOPED_TRACE(f.name);
        const FeedbackPolygon* p = faceAt(polygons, f.axis, f.at);
        ASSERT_NE(nullptr, p);
        EXPECT_FLOAT_EQ(f.along, maxS(*p));
        EXPECT_FLOAT_EQ(f.up, maxT(*p));
    }
}

TEST_F(BoxNodeTest, EndCornersCarryTheirOwnTextureCoordinates)
{
    PropSpec spec(1, BOX, 0.0, 0.0, 3.0, 2.0);
    BoxNode box("BOX", &spec, 0);
    auto polygons = joinQuads(capturePolygons([&] { box.render(); }, 5.0));
    ASSERT_EQ(6u, polygons.size());
    // The +x end, drawn first: s runs along z (2 repeats), t up the height.
    const FeedbackPolygon& end = polygons[0];
    // Relies on the draw order: if the +x end were no longer first, the x = 1.5 check below would
    // fail.
    ASSERT_EQ(4u, end.size());
    for (const FeedbackVertex& v : end) {
        SCOPED_TRACE(::testing::Message() << v.y << ", " << v.z);
        EXPECT_NEAR(1.5, v.x, 1e-3);
        EXPECT_NEAR(1.0, std::fabs(v.y), 1e-3);
        EXPECT_NEAR(1.0, std::fabs(v.z), 1e-3);
        // Depth 2 puts the corners at z = -1 and 1, where s must be 0 and 2; checking each corner
        // catches a mirrored texture that the maximum alone would miss.
        EXPECT_FLOAT_EQ(v.z > 0 ? 2.0f : 0.0f, v.s);
        EXPECT_FLOAT_EQ(v.y > 0 ? 2.0f : 0.0f, v.t);
    }
}

struct RoundingCase {
    double length;
    float repeats;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RoundingCase; it makes the parameter readable in failure messages.
void PrintTo(const RoundingCase& c, std::ostream* os)
{
    *os << "length " << c.length << ", " << c.repeats << " repeats";
}

class BoxRepeatRounding : public GlTest, public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(BoxRepeatRounding, RepeatsAlongASideAreTheLengthRoundedHalfAwayFromZero)
{
    const double length = GetParam().length;
    PropSpec spec(1, BOX, 0.0, 0.0, length, 1.0);
    BoxNode box("BOX", &spec, 0);
    auto polygons = joinQuads(capturePolygons([&] { box.render(); }, 5.0));
    // Depth 1 around z 0 puts the front face at 0.5.
    const FeedbackPolygon* front = faceAt(polygons, &FeedbackVertex::z, 0.5);
    ASSERT_NE(nullptr, front);
    EXPECT_FLOAT_EQ(GetParam().repeats, maxS(*front));
    // Only the repeats are rounded, not the geometry: the box is centred on x 0, so length 2.5
    // must still reach x = 1.25.
    EXPECT_NEAR(length, rangeOf({*front}, &FeedbackVertex::x).max * 2.0, 1e-3);
}

// The halves 0.5 and 2.5 tell this rule from rounding to even, which would give 0 and 2. Length
// 0.4 gives no repeat, so s stays 0 across the face.
INSTANTIATE_TEST_SUITE_P(BoxNode, BoxRepeatRounding,
                         ::testing::Values(RoundingCase{0.4, 0.0f}, RoundingCase{0.5, 1.0f}, RoundingCase{2.4, 2.0f},
                                           RoundingCase{2.5, 3.0f}),
                         [](const ::testing::TestParamInfo<RoundingCase>& info) {
                             // 2.5 becomes "Length2p5".
                             std::string name = "Length" + std::to_string(info.param.length);
                             // to_string gives "2.500000"; one decimal is kept and the point
                             // replaced, as test names may not contain it. Lengths that differ
                             // only in later decimals would get the same name, which GoogleTest
                             // rejects.
                             name = name.substr(0, name.find('.') + 2);
                             name[name.find('.')] = 'p';
                             return name;
                         });

TEST_F(BoxNodeTest, RestoresTextureStateAndMatrixButLeavesItsMaterial)
{
    GLuint wall = 0;
    glGenTextures(1, &wall);
    // Sets a known state that differs from what drawing with a texture needs, so a missing restore
    // shows up below.
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_COLOR_MATERIAL);
    glTranslated(0.0, 5.0, 0.0);

    PropSpec spec(1, BOX, 1.0, 1.0, 1.0, 1.0);
    BoxNode box("BOX", &spec, wall);
    box.render();

    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // Starts at a value the query cannot return for a texture, so an unwritten result is not taken
    // for 0.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(0, bound);
    Vec4 diffuse{};
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse.data());
    EXPECT_EQ((Vec4{0.9f, 0.9f, 0.9f, 1.0f}), diffuse) << "the box colour stays the material";
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // The matrix is stored by columns, so m[13] is the y translation set above and m[0] the x
    // scale; both must be as before render().
    EXPECT_DOUBLE_EQ(5.0, m[13]);
    EXPECT_DOUBLE_EQ(1.0, m[0]);

    glDisable(GL_COLOR_MATERIAL);
    glDeleteTextures(1, &wall);
}
}  // namespace
