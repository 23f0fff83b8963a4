/*
 * Checks the texture and model files in the data directory, both as raw text and through the
 * loaders. Textures are decoded from memory for their format and tiling, then uploaded to OpenGL
 * to see which internal format results. Models are read twice, by ObjModel for the vertices as
 * written and by objReader for the normalised shape. PropLook supplies each model's file, scale
 * and height, so the expected heights cover the file and its placement together.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "look/PropLook.h"
#include "assets/ObjModel.h"
#include "assets/SgiImage.h"
#include "assets/objreader.h"
#include "assets/readtex.h"
#include "support/GlContext.h"

namespace {

std::string dataPath(const std::string& name)
{
    return std::string(TARNWICK_DATA_DIR) + "/" + name;
}

// Binary mode keeps the bytes as stored, which the image decoder needs. A file that cannot be
// opened gives an empty string, not an error.
std::string readText(const std::string& name)
{
    std::ifstream in(dataPath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Texture {
    const char* file;
    int channels;
    bool runLength;
};

void PrintTo(const Texture& c, std::ostream* os)
{
    *os << c.file;
}

class TextureFileTest : public ::testing::TestWithParam<Texture> {};

TEST_P(TextureFileTest, DecodesWithItsChannelsAndStorage)
{
    const std::string bytes = readText(GetParam().file);
    const SgiImage image =
        SgiImage::decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), GetParam().file);
    EXPECT_EQ(GetParam().channels, image.channels);
    EXPECT_EQ(GetParam().runLength,
              SgiImage::parseHeader(reinterpret_cast<const unsigned char*>(bytes.data())).runLength());
    // Rows of any channel count stay 4-byte aligned for the default unpacking.
    EXPECT_EQ(0, image.width % 4);
}

// The textures repeat across the floor and walls: the step from the last row
// or column back to the first is no sharper than an ordinary step inside.
TEST_P(TextureFileTest, TilesWithoutSeams)
{
    const std::string bytes = readText(GetParam().file);
    const SgiImage image =
        SgiImage::decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), GetParam().file);
    const int w = image.width;
    const int h = image.height;
    const int c = image.channels;
    // Samples lie row by row with a pixel's channels side by side: in an image 4 wide with 3
    // channels, at(1, 2, 0) reads index (2 * 4 + 1) * 3 = 27. The cast to int lets differences go
    // below zero.
    auto at = [&](int x, int y, int z) { return static_cast<int>(image.pixels[(y * w + x) * c + z]); };
    double inside = 0;
    double seam = 0;
    for (int z = 0; z < c; ++z) {
        for (int i = 0; i < w; ++i) {
            // Each i adds two wrap-around steps, last row to first in column i and last column to
            // first in row i. The modulo keeps the row valid when the image is wider than it is
            // high.
            seam += std::abs(at(i, h - 1, z) - at(i, 0, z)) + std::abs(at(w - 1, i % h, z) - at(0, i % h, z));
            for (int j = 0; j + 1 < h; ++j) {
                inside += std::abs(at(i, j + 1, z) - at(i, j, z));
            }
        }
    }
    // Both sums become averages per step: 2 * w * c steps over the seams, w * (h - 1) * c vertical
    // ones inside. The seam may average twice the inner step plus one level, so an inner average
    // of 3 allows up to 7; the extra level keeps a nearly flat image from failing on rounding.
    EXPECT_LE(seam / (2.0 * w * c), 2.0 * inside / (w * (h - 1.0) * c) + 1.0);
}

INSTANTIATE_TEST_SUITE_P(Data, TextureFileTest,
                         ::testing::Values(Texture{"of.sgi.txt", 3, false}, Texture{"wall.sgi.txt", 1, true}),
                         [](const ::testing::TestParamInfo<Texture>& info) {
                             return std::string(info.param.channels == 3 ? "Floor" : "Wall");
                         });

class TextureUploadTest : public GlTest {};

TEST_F(TextureUploadTest, BothTexturesLoadAsTheSceneAsksForThem)
{
    GLuint names[2] = {};
    glGenTextures(2, names);
    glBindTexture(GL_TEXTURE_2D, names[0]);
    // The 3, and the 1 further down, are component counts, which OpenGL also accepts as internal
    // formats; that is why the query is expected to return the same small numbers.
    EXPECT_TRUE(LoadRGBMipmaps(dataPath("of.sgi.txt").c_str(), 3));
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(3, format);
    glBindTexture(GL_TEXTURE_2D, names[1]);
    EXPECT_TRUE(LoadRGBMipmaps(dataPath("wall.sgi.txt").c_str(), 1));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(1, format);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(2, names);
}

// Where a model's lowest and highest points must land once the game has
// placed it by its type's look.
struct Prop {
    PropType type;
    double bottom;
    double top;
};

void PrintTo(const Prop& prop, std::ostream* os)
{
    *os << PropLook::of(prop.type).file;
}

class ModelFileTest : public ::testing::TestWithParam<Prop> {};

TEST_P(ModelFileTest, IsBuiltOfLitTrianglesAndQuadsOnShortLines)
{
    const std::string file = PropLook::of(GetParam().type).file;
    const std::string text = readText(file);
    const ObjModel model = ObjModel::fromText(text.data(), text.size(), file);
    EXPECT_FALSE(model.normals.empty());
    std::istringstream lines(text);
    std::string line;
    int triangles = 0;
    int quads = 0;
    while (std::getline(lines, line)) {
        ASSERT_LT(line.size(), 79u) << line;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test that picks out the face lines.
        if (line.rfind("f ", 0) != 0) {
            continue;
        }
        std::istringstream corners(line.substr(2));
        std::string corner;
        int count = 0;
        while (corners >> corner) {
            // A corner written as vertex//normal has a normal and no texture coordinate; without
            // the normal the face could not be lit as the model intends.
            EXPECT_NE(std::string::npos, corner.find("//")) << line;
            ++count;
        }
        // A comparison adds 0 or 1, so each face raises one of the two counts, and one with any
        // other number of corners fails the check below.
        triangles += count == 3;
        quads += count == 4;
        EXPECT_TRUE(count == 3 || count == 4) << line;
    }
    EXPECT_GT(triangles, 0);
    EXPECT_GT(quads, 0);
    for (const ObjVector& n : model.normals) {
        // Lighting takes normals as unit vectors; the tolerance leaves room for the rounded
        // decimals in the text.
        EXPECT_NEAR(1.0, std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1e-3);
    }
}

TEST_P(ModelFileTest, StandsWhereTheGameShowsIt)
{
    const Prop& prop = GetParam();
    const PropLook look = PropLook::of(prop.type);
    objReader reader;
    std::string path = dataPath(look.file);
    // loadObj is handed a writable pointer, hence the local copy of the path instead of c_str().
    // The error is read once, after loading, centring and resizing.
    reader.loadObj(&path[0]);
    reader.centerObject();
    reader.resizeObject();
    ASSERT_EQ(0, reader.getError());
    float minX, maxX, minY, maxY, minZ, maxZ;
    reader.getBoundingVolume(&minX, &maxX, &minY, &maxY, &minZ, &maxZ);
    // Height is the widest axis, so the vertical scale applies to it whole.
    EXPECT_FLOAT_EQ(1.0f, maxY);
    EXPECT_LT(maxX, 1.0f);
    EXPECT_LT(maxZ, 1.0f);

    // The vertices' height range, through the reader's normalisation and
    // the prop node's scale.
    const std::string text = readText(look.file);
    const ObjModel model = ObjModel::fromText(text.data(), text.size(), look.file);
    float low = model.vertices[0][1];
    float high = low;
    for (const ObjVector& v : model.vertices) {
        low = std::min(low, v[1]);
        high = std::max(high, v[1]);
    }
    // Centre and half-height come from the model's own bounds, while low and high come from the
    // vertices. When the two agree, the fractions below are -1 and 1, and the ends land at
    // centreHeight minus and plus verticalScale. The trophy's 0.0 and 1.818 then need both values
    // to be near 0.909.
    const double centre = (model.minY + model.maxY) / 2;
    const double half = (model.maxY - model.minY) / 2;
    EXPECT_NEAR(prop.bottom, look.centreHeight + look.verticalScale * (low - centre) / half, 0.01);
    EXPECT_NEAR(prop.top, look.centreHeight + look.verticalScale * (high - centre) / half, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Data, ModelFileTest,
                         ::testing::Values(Prop{TORCH, -1.5, 1.227}, Prop{THRONE, -1.0, 1.727},
                                           Prop{TROPHY, 0.0, 1.818}),
                         [](const ::testing::TestParamInfo<Prop>& info) {
                             // Test names may not contain dots, so the file name is cut at its
                             // first one.
                             const std::string file = PropLook::of(info.param.type).file;
                             return file.substr(0, file.find('.'));
                         });

}  // namespace
