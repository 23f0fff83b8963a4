/*
 * Feeds short OBJ texts held in memory to ObjModel::fromText and checks the arrays, triangle count
 * and bounds that come back, or the ReadError thrown instead. Accepted texts go through parse;
 * refused ones go through refusal, which calls parse and hands the caught error to the test. Face
 * indices in the texts count from 1 and the expected ones from 0, so "f 1 2 3" is checked as
 * corners 0, 1, 2. A table of bad models shares one check, and a last test feeds in pseudo-random
 * bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "assets/ObjModel.h"

namespace {

// The size is passed along, so zero bytes inside a text do not cut it short. The last argument is
// the path the errors report; tests compare getPath() with the same literal, so the two must
// change together.
ObjModel parse(const std::string& text)
{
    return ObjModel::fromText(text.data(), text.size(), "prop.obj.txt");
}

// The error a text is refused with; a test failure when it is accepted.
ReadError refusal(const std::string& text)
{
    try {
        parse(text);
    } catch (const ReadError& e) {
        return e;
    }
    // ADD_FAILURE records the failure without leaving the function, so an error still has to be
    // returned. Its kind is one that no test here expects, so the caller's own comparison fails as
    // well.
    ADD_FAILURE() << "accepted";
    return ReadError(ReadError::Kind::READ_FAILED, "", -1, "accepted");
}

const char* const TRIANGLE = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
const char* const SQUARE = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";

// Compares position by position, so it checks the winding too: 1, 0, 2 does not pass for 0, 1, 2.
void expectCorners(const ObjTriangle& triangle, int a, int b, int c)
{
    EXPECT_EQ(a, triangle.vertex[0]);
    EXPECT_EQ(b, triangle.vertex[1]);
    EXPECT_EQ(c, triangle.vertex[2]);
}

TEST(ObjModelTest, ThreeVerticesAndAFaceMakeOneTriangle)
{
    const ObjModel model = parse(std::string(TRIANGLE) + "f 1 2 3\n");
    EXPECT_EQ(3u, model.vertices.size());
    EXPECT_EQ((ObjVector{1, 0, 0}), model.vertices[1]);
    EXPECT_TRUE(model.normals.empty());
    EXPECT_TRUE(model.texCoords.empty());
    // An ASSERT, because the next line indexes the array and must not run on an empty one.
    ASSERT_EQ(1, model.triangleCount);
    expectCorners(model.triangles[0], 0, 1, 2);
}

TEST(ObjModelTest, QuadIsSplitIntoTwoTrianglesKeepingEveryIndex)
{
    const ObjModel model = parse(std::string(SQUARE) +
                                 "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                                 "vn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\n"
                                 "f 1/1/1 2/2/2 3/3/3 4/4/4\n");
    ASSERT_EQ(2, model.triangleCount);
    // A quad becomes a fan around its first corner: corners 0 1 2 3 give 0 1 2 and 0 2 3. Each
    // corner of the face uses one number for all three indices, so one expected value serves
    // vertex, normal and texCoord.
    const int first[3] = {0, 1, 2};
    const int second[3] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        for (const ObjTriangle* t : {&model.triangles[0], &model.triangles[1]}) {
            const int expected = t == &model.triangles[0] ? first[i] : second[i];
            EXPECT_EQ(expected, t->vertex[i]);
            EXPECT_EQ(expected, t->normal[i]);
            EXPECT_EQ(expected, t->texCoord[i]);
        }
    }
    // A vt line with two numbers leaves the third component at 0.
    EXPECT_EQ((ObjVector{1, 1, 0}), model.texCoords[2]);
}

TEST(ObjModelTest, FacesAfterFacets8AreFlippedUntilTheNextGroup)
{
    const ObjModel model = parse(std::string(SQUARE) +
                                 "g Facets_8\nf 1 2 3\nf 1 2 3 4\n"
                                 "g other\nf 1 2 3\n");
    ASSERT_EQ(4, model.triangleCount);
    // A flip swaps the first two corners of a triangle. The quad is split first and each half
    // flipped afterwards: 0 2 3 becomes 2 0 3, whereas flipping the quad to 1 0 2 3 before the
    // split would give 1 2 3.
    expectCorners(model.triangles[0], 1, 0, 2);
    expectCorners(model.triangles[1], 1, 0, 2);
    expectCorners(model.triangles[2], 2, 0, 3);
    expectCorners(model.triangles[3], 0, 1, 2);
}

TEST(ObjModelTest, OnlyTheExactGroupNameFlips)
{
    // A longer name, another case, a carriage return and a trailing blank each make the name a
    // different one, so the corners keep their order.
    for (const char* group : {"g Facets_80\n", "g facets_8\n", "g Facets_8\r\n", "g Facets_8 \n"}) {
        const ObjModel model = parse(std::string(TRIANGLE) + group + "f 1 2 3\n");
        expectCorners(model.triangles[0], 0, 1, 2);
    }
}

TEST(ObjModelTest, CornerFormsGiveTheirIndicesAndZeroForWhatIsMissing)
{
    const ObjModel withNormals =
        parse(std::string(SQUARE) + "vn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\n" + "f 1//2 2//3 3//4\n");
    const ObjTriangle& a = withNormals.triangles[0];
    EXPECT_EQ(1, a.normal[0]);
    EXPECT_EQ(2, a.normal[1]);
    EXPECT_EQ(3, a.normal[2]);
    EXPECT_EQ(0, a.texCoord[0] + a.texCoord[1] + a.texCoord[2]);

    // The texture indices run against the vertex indices, so a reader that mixed up the two would
    // give 0 1 2 instead of 2 1 0.
    const ObjModel withTexCoords = parse(std::string(SQUARE) + "vt 0 0\nvt 1 0\nvt 1 1\n" + "f 1/3 2/2 3/1\n");
    const ObjTriangle& b = withTexCoords.triangles[0];
    EXPECT_EQ(2, b.texCoord[0]);
    EXPECT_EQ(1, b.texCoord[1]);
    EXPECT_EQ(0, b.texCoord[2]);
    EXPECT_EQ(0, b.normal[0] + b.normal[1] + b.normal[2]);
}

TEST(ObjModelTest, FormsAreTriedInOrderEachForAsLongAsItMatches)
{
    // The full corner comes first, then v//vn; the last corner falls to the
    // plain form. A plain corner before a full one ends the full form early:
    // "2/1/1" is read by the plain form as vertex 2.
    const ObjModel model = parse(std::string(SQUARE) + "vt 0 0\nvn 0 0 1\nvn 0 1 0\nf 1/1/2 2//2 3\nf 3 2/1/1 1\n");
    const ObjTriangle& a = model.triangles[0];
    expectCorners(a, 0, 1, 2);
    // The first two corners name normal 2, hence index 1. The plain third corner names none and
    // gets 0, which is also the index of the first normal, so the two cases look alike in the
    // result.
    EXPECT_EQ(1, a.normal[0]);
    EXPECT_EQ(1, a.normal[1]);
    EXPECT_EQ(0, a.normal[2]);
    const ObjTriangle& b = model.triangles[1];
    expectCorners(b, 2, 1, 0);
    EXPECT_EQ(0, b.normal[1]);
}

TEST(ObjModelTest, CornersAreReadAsDecimalOctalOrHexadecimal)
{
    std::string text;
    // Octal 010 is 8 and 0x10 is 16, so the face gives 7, 15 and 8 after subtracting 1. With 17
    // vertices even a decimal reading of 010, index 9, would be in range and show up as a wrong
    // corner, not as a refusal.
    for (int i = 0; i < 17; ++i) {
        text += "v " + std::to_string(i) + " 0 0\n";
    }
    const ObjModel model = parse(text + "f 010 0x10 9\n");
    expectCorners(model.triangles[0], 7, 15, 8);
}

TEST(ObjModelTest, BoundsAreEnlargedByATenthOfEachMagnitude)
{
    // Each bound moves outward by a tenth of its own magnitude, not of the box's width: 10 becomes
    // 11, and a bound of 0 stays where it is.
    const ObjModel model = parse("v 0 0 0\nv 10 2 1\nv 5 1 0.5\nf 1 2 3\n");
    EXPECT_FLOAT_EQ(0.0f, model.minX);
    EXPECT_FLOAT_EQ(11.0f, model.maxX);
    EXPECT_FLOAT_EQ(0.0f, model.minY);
    EXPECT_FLOAT_EQ(2.2f, model.maxY);
    EXPECT_FLOAT_EQ(0.0f, model.minZ);
    EXPECT_FLOAT_EQ(1.1f, model.maxZ);

    // Outward depends on the side, not on the sign: the minimum 0.5 drops to 0.45 and the maximum
    // -2 rises to -1.8. A text without faces is accepted and still gets bounds.
    const ObjModel mixed = parse("v -1 0.5 -3\nv 2 1 -2\n");
    EXPECT_FLOAT_EQ(-1.1f, mixed.minX);
    EXPECT_FLOAT_EQ(2.2f, mixed.maxX);
    EXPECT_FLOAT_EQ(0.45f, mixed.minY);
    EXPECT_FLOAT_EQ(1.1f, mixed.maxY);
    EXPECT_FLOAT_EQ(-3.3f, mixed.minZ);
    EXPECT_FLOAT_EQ(-1.8f, mixed.maxZ);
}

TEST(ObjModelTest, CommentsAndUnknownKeywordsChangeNothing)
{
    const std::string plain = std::string(TRIANGLE) + "f 1 2 3\n";
    // Includes a keyword that merely starts with v, an empty line, a one-letter line and a last
    // line without a line feed.
    const std::string decorated =
        "# a comment\nmtllib x.mtl\no thing\n" + std::string(TRIANGLE) + "usemtl red\ns 1\nvp 0.5\n\nx\nf 1 2 3\n# end";
    const ObjModel a = parse(plain);
    const ObjModel b = parse(decorated);
    EXPECT_EQ(a.vertices, b.vertices);
    EXPECT_EQ(a.triangleCount, b.triangleCount);
    expectCorners(b.triangles[0], 0, 1, 2);
    EXPECT_FLOAT_EQ(a.maxX, b.maxX);
}

TEST(ObjModelTest, LinesAreReadInPiecesOf79Characters)
{
    // The comment fills one piece; its tail is read as a line of its own.
    const std::string longComment = "#" + std::string(78, '-') + "v 0 0 5\n";
    const ObjModel model = parse(longComment + TRIANGLE);
    ASSERT_EQ(4u, model.vertices.size());
    EXPECT_EQ((ObjVector{0, 0, 5}), model.vertices[0]);
}

TEST(ObjModelTest, MalformedNumbersStayZero)
{
    // Reading a line stops at the first thing that is no number: after "x" the 3 is not used, so z
    // stays 0 as well. The bare "vt" passes because a line feed follows it; the table below has it
    // refused without one.
    const ObjModel model = parse("v 1 x 3\nvn 0.5\nvt\n");
    EXPECT_EQ((ObjVector{1, 0, 0}), model.vertices[0]);
    EXPECT_EQ((ObjVector{0.5f, 0, 0}), model.normals[0]);
    EXPECT_EQ((ObjVector{0, 0, 0}), model.texCoords[0]);
}

TEST(ObjModelTest, ALastLineTooShortToCountGivesDifferentCounts)
{
    // "v " without a line feed is skipped by the counting but read as a vertex.
    const ReadError error = refusal(std::string(TRIANGLE) + "f 1 2 3\nv ");
    EXPECT_EQ(ReadError::Kind::COUNTS_DIFFER, error.getKind());
    EXPECT_EQ("prop.obj.txt", error.getPath());
}

struct BadModel {
    // Also used as the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string text;
    int line;
    ReadError::Kind kind;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of BadModel;
// without it a failing case would be printed as raw bytes.
void PrintTo(const BadModel& c, std::ostream* os)
{
    *os << c.name;
}

class ObjBadModelTest : public ::testing::TestWithParam<BadModel> {};

TEST_P(ObjBadModelTest, IsRefusedAtTheBadLine)
{
    const BadModel& bad = GetParam();
    const ReadError error = refusal(bad.text);
    EXPECT_EQ(bad.kind, error.getKind());
    EXPECT_EQ(bad.line, error.getLine());
    EXPECT_EQ("prop.obj.txt", error.getPath());
    EXPECT_EQ(std::string::npos, error.getReason().find('\n'));
}

// In some rows just one corner is wrong, the middle or the last, so a check of the first corner
// alone would not be enough. The rows without a final line feed depend on its absence and must not
// be given one.
INSTANTIATE_TEST_SUITE_P(
    Obj, ObjBadModelTest,
    ::testing::Values(
        BadModel{"TwoCorners", std::string(TRIANGLE) + "f 1 2\n", 4, ReadError::Kind::BAD_FACE},
        BadModel{"NoCorners", std::string(TRIANGLE) + "f x\n", 4, ReadError::Kind::BAD_FACE},
        BadModel{"BareFaceAtEnd", std::string(TRIANGLE) + "f ", 4, ReadError::Kind::BAD_FACE},
        BadModel{"FiveCorners", std::string(SQUARE) + "f 1 2 3 4 1\n", 5, ReadError::Kind::BAD_FACE},
        BadModel{"VertexBeyondTheModel", std::string(TRIANGLE) + "f 1 2 4\n", 4, ReadError::Kind::BAD_INDEX},
        BadModel{"ZeroIndex", std::string(TRIANGLE) + "f 0 1 2\n", 4, ReadError::Kind::BAD_INDEX},
        BadModel{"RelativeIndex", std::string(TRIANGLE) + "f -3 -2 -1\n", 4, ReadError::Kind::BAD_INDEX},
        BadModel{"NormalBeyondTheModel", std::string(TRIANGLE) + "vn 0 0 1\nf 1//1 2//1 3//2\n", 5,
                 ReadError::Kind::BAD_INDEX},
        BadModel{"NormalWithoutNormals", std::string(TRIANGLE) + "f 1//1 2//1 3//1\n", 4, ReadError::Kind::BAD_INDEX},
        BadModel{"TexCoordBeyondTheModel", std::string(TRIANGLE) + "vt 0 0\nf 1/1 2/2 3/1\n", 5,
                 ReadError::Kind::BAD_INDEX},
        BadModel{"NormalLineWithoutNumbers", std::string(TRIANGLE) + "vn", 4, ReadError::Kind::MISSING_NUMBERS},
        BadModel{"TexCoordLineWithoutNumbers", std::string(TRIANGLE) + "vt", 4, ReadError::Kind::MISSING_NUMBERS}),
    [](const ::testing::TestParamInfo<BadModel>& info) { return std::string(info.param.name); });

// With a count of 0 no index passes, which is why the test below asks about normals and texture
// coordinates only when the model has some.
bool inRange(int index, std::size_t count)
{
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

// Binary noise spliced with pieces of OBJ lines, some broken: every text is
// either refused at a line it has, or gives triangles whose every corner
// names an entry the model holds. The sanitizer build checks the reading
// itself.
TEST(ObjModelTest, BinaryGarbageNeverReadsOutOfBounds)
{
    const char* const pieces[] = {"v 1 2 3\n", "f 1 2 3\n", "f 1/1/1 2//1 3/1 4\n", "vn 0 0 1\n",  "vt 0.5 1\n",
                                  "vn",        "f ",        "g Facets_8\n",         "f 1 2 3 4\n", "\n"};
    int accepted = 0;
    int refused = 0;
    // A fixed seed builds the same 200 texts on every run. The type is unsigned because the
    // multiplication is meant to wrap, and signed overflow would be undefined.
    unsigned seed = 1;
    for (int text = 0; text < 200; ++text) {
        std::string garbage;
        for (int i = 0; i < 400; ++i) {
            seed = seed * 1103515245u + 12345u;
            // The upper bits are used because the low ones of such a generator repeat quickly; the
            // lowest simply alternates.
            const unsigned r = seed >> 16;
            if (r % 5 == 0) {
                // Dividing by 5 first matters: r is a multiple of 5 here, so r % 10 could only be
                // 0 or 5 and would reach just two of the ten pieces.
                garbage += pieces[(r / 5) % (sizeof pieces / sizeof pieces[0])];
            } else {
                garbage += static_cast<char>(r & 0xff);
            }
        }
        const int lines = 1 + static_cast<int>(std::count(garbage.begin(), garbage.end(), '\n'));
        try {
            const ObjModel model = parse(garbage);
            ++accepted;
            ASSERT_LE(static_cast<std::size_t>(model.triangleCount), model.triangles.size());
            for (int t = 0; t < model.triangleCount; ++t) {
                const ObjTriangle& triangle = model.triangles[static_cast<std::size_t>(t)];
                for (int corner = 0; corner < 3; ++corner) {
                    EXPECT_TRUE(inRange(triangle.vertex[corner], model.vertices.size())) << text;
                    // A corner without a normal holds 0, which names no entry when the array is
                    // empty, so that case is let through.
                    EXPECT_TRUE(model.normals.empty() || inRange(triangle.normal[corner], model.normals.size()))
                        << text;
                    EXPECT_TRUE(model.texCoords.empty() || inRange(triangle.texCoord[corner], model.texCoords.size()))
                        << text;
                }
            }
        } catch (const ReadError& e) {
            ++refused;
            EXPECT_LE(e.getLine(), lines) << text;
            EXPECT_FALSE(e.getReason().empty()) << text;
        }
    }
    // Both outcomes were exercised.
    EXPECT_LT(0, accepted);
    EXPECT_LT(0, refused);
}

}  // namespace
