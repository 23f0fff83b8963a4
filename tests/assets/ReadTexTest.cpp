/*
 * Writes small SGI image files, loads them with LoadRGBMipmaps and checks the return value, the
 * text on stderr and the texture that results. SetUp binds a fresh texture, load fills whatever is
 * bound and keeps the printed text in errors, and levelValue and texels read back from the same
 * binding. A refused file must leave the texture without an image, seen as a level 0 width of 0.
 * RawImageGetRow and ConvertLong are also called directly.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "assets/readtex.h"
#include "SgiFiles.h"
#include "support/GlContext.h"
#include "support/Process.h"

namespace {

// Each test loads into a fresh texture object bound to GL_TEXTURE_2D.
class ReadTexTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
    }

    void TearDown() override
    {
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &texture);
        std::filesystem::remove_all(directory);
        GlTest::TearDown();
    }

    std::string write(const std::string& name, const Bytes& bytes)
    {
        std::string path = directory + "/" + name;
        // Binary mode keeps bytes equal to a line feed unchanged, and the stream closes on return,
        // before the caller opens the path.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Loads path, keeping what the loader printed on stderr.
    bool load(const std::string& path, int internalFormat)
    {
        ::testing::internal::CaptureStderr();
        const bool result = LoadRGBMipmaps(path.c_str(), internalFormat);
        // Ends the capture begun above. gtest allows one capture of stderr at a time, so nothing
        // may return between the two calls.
        errors = ::testing::internal::GetCapturedStderr();
        return result;
    }

    GLint levelValue(GLint level, GLenum name)
    {
        // A failed query leaves the variable unwritten; -1 keeps that from passing for the width 0
        // of an empty texture.
        GLint value = -1;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
        return value;
    }

    Bytes texels(GLenum format, std::size_t size)
    {
        Bytes bytes(size, 0);
        // Rows are packed without gaps, so size is simply width * height * channels. GL's default
        // of 4, put back below, would pad rows whose length is no multiple of 4 and could write
        // past the buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, bytes.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        return bytes;
    }

    GLuint texture = 0;
    std::string directory = makeTempDir();
    std::string errors;
};

TEST_F(ReadTexTest, VerbatimRgbImageIsUploadedBottomRowFirstWithItsMipmaps)
{
    // The file stores whole planes, 8 red bytes, then 8 green, then 8 blue. The texture
    // interleaves them, so its first texel is 1, 11, 21.
    const Bytes planes = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28};
    ASSERT_TRUE(load(write("rgb.sgi", SgiWriter::verbatim(4, 2, 3, planes)), 3));
    EXPECT_EQ("", errors);
    EXPECT_EQ(3, levelValue(0, GL_TEXTURE_INTERNAL_FORMAT));
    EXPECT_EQ(4, levelValue(0, GL_TEXTURE_WIDTH));
    EXPECT_EQ(2, levelValue(0, GL_TEXTURE_HEIGHT));
    // 4 x 2 halves to 2 x 1 and then to 1 x 1, so level 2 has a width only if the mipmaps were
    // built.
    EXPECT_EQ(1, levelValue(2, GL_TEXTURE_WIDTH));
    const Bytes expected = {1, 11, 21, 2, 12, 22, 3, 13, 23, 4, 14, 24, 5, 15, 25, 6, 16, 26, 7, 17, 27, 8, 18, 28};
    EXPECT_EQ(expected, texels(GL_RGB, 24));
}

TEST_F(ReadTexTest, CallersInternalFormatIsUsedForColourImages)
{
    const Bytes planes(std::size_t{4} * 2 * 3, 100);
    ASSERT_TRUE(load(write("rgb.sgi", SgiWriter::verbatim(4, 2, 3, planes)), GL_RGBA8));
    EXPECT_EQ(GL_RGBA8, levelValue(0, GL_TEXTURE_INTERNAL_FORMAT));
}

TEST_F(ReadTexTest, OneChannelImageIsLuminanceWhateverTheCallerAsks)
{
    ASSERT_TRUE(load(write("grey.sgi", SgiWriter::verbatim(4, 1, 1, {10, 20, 30, 40})), 3));
    // The caller's 3 is overridden: 1 is GL's old component count for luminance, hence no red
    // bits.
    EXPECT_EQ(1, levelValue(0, GL_TEXTURE_INTERNAL_FORMAT));
    EXPECT_EQ(0, levelValue(0, GL_TEXTURE_RED_SIZE));
    EXPECT_LT(0, levelValue(0, GL_TEXTURE_LUMINANCE_SIZE));
    EXPECT_EQ((Bytes{10, 20, 30, 40}), texels(GL_LUMINANCE, 4));
}

TEST_F(ReadTexTest, FourChannelImageIsRgba)
{
    const Bytes planes = {1, 2, 3, 4, 11, 12, 13, 14, 21, 22, 23, 24, 31, 32, 33, 34};
    ASSERT_TRUE(load(write("rgba.sgi", SgiWriter::verbatim(4, 1, 4, planes)), 4));
    EXPECT_EQ(4, levelValue(0, GL_TEXTURE_INTERNAL_FORMAT));
    EXPECT_EQ((Bytes{1, 11, 21, 31, 2, 12, 22, 32, 3, 13, 23, 33, 4, 14, 24, 34}), texels(GL_RGBA, 16));
}

TEST_F(ReadTexTest, RunLengthImageIsDecoded)
{
    // The low 7 bits of a control byte are a count, and the top bit chooses copying over
    // repeating: 0x83 copies 10 20 30, 0x02 repeats 7 twice, 0x03 repeats 1 three times, and 0x00
    // ends the row. That makes 3 + 2 + 3 = 8 pixels.
    const Bytes row = {0x83, 10, 20, 30, 0x02, 7, 0x03, 1, 0x00};
    ASSERT_TRUE(load(write("rle.sgi", SgiWriter::runLength(8, 1, 1, {row})), 1));
    EXPECT_EQ((Bytes{10, 20, 30, 7, 7, 1, 1, 1}), texels(GL_LUMINANCE, 8));
}

TEST_F(ReadTexTest, RunLengthRowsOfEveryChannelAreFoundThroughTheTables)
{
    // Entry y + z * height: two rows of red, then of green, then of blue.
    const std::vector<Bytes> rows = {{0x84, 1, 2, 3, 4, 0},       {0x04, 5, 0},  {0x84, 11, 12, 13, 14, 0},
                                     {0x82, 15, 16, 0x02, 17, 0}, {0x04, 21, 0}, {0x84, 25, 26, 27, 28, 0}};
    Bytes bytes = SgiWriter::runLength(4, 2, 3, rows);
    // The tables, not the order of the rows in the file, say where each row is.
    for (int i = 0; i < 4; ++i) {
        // The start table follows the 512-byte header and holds 6 entries of 4 bytes, so the
        // length table begins 24 bytes later. Exchanging entries 1 and 4 in both gives the second
        // red row the 21s and the first blue row the 5s.
        std::swap(bytes[512 + 4 * 1 + i], bytes[512 + 4 * 4 + i]);
        std::swap(bytes[512 + 24 + 4 * 1 + i], bytes[512 + 24 + 4 * 4 + i]);
    }
    ASSERT_TRUE(load(write("rle-rgb.sgi", bytes), 3));
    EXPECT_EQ("", errors);
    const Bytes expected = {1, 11, 5, 2, 12, 5, 3, 13, 5, 4, 14, 5, 21, 15, 25, 21, 16, 26, 21, 17, 27, 21, 17, 28};
    EXPECT_EQ(expected, texels(GL_RGB, 24));
}

TEST_F(ReadTexTest, TwoChannelImageIsRefusedWithTheChannelMessage)
{
    EXPECT_FALSE(load(write("two.sgi", SgiWriter::verbatim(4, 1, 2, Bytes(8, 0))), 3));
    // This message names no file, unlike those checked in LoadBadFileTest.
    EXPECT_EQ("Error in LoadRGBMipmaps 2-component images not implemented\n", errors);
    EXPECT_EQ(0, levelValue(0, GL_TEXTURE_WIDTH));
}

TEST_F(ReadTexTest, MissingFileGivesTheSystemMessage)
{
    const std::string path = directory + "/absent.sgi.txt";
    EXPECT_FALSE(load(path, 3));
    // The wording after the path is the system's own text for a missing file, so it depends on the
    // platform.
    EXPECT_EQ(path + ": No such file or directory\n", errors);
    EXPECT_EQ(0, levelValue(0, GL_TEXTURE_WIDTH));
}

TEST_F(ReadTexTest, RawImageGetRowDecodesARunLengthRow)
{
    const Bytes row = {0x83, 10, 20, 30, 0x02, 7, 0x00};
    const std::string path = write("row.sgi", SgiWriter::runLength(5, 1, 1, {row}));
    // The 512-byte header, one 4-byte start entry and one 4-byte length entry put the only row at
    // 520.
    unsigned int start = 520;
    int length = static_cast<int>(row.size());
    unsigned char packed[256 * 5] = {};
    unsigned char decoded[256 * 5] = {};
    // The record is filled by hand, and its pointers refer to locals that must outlive the call.
    // The row decodes to 3 copied and 2 repeated bytes, matching sizeX.
    _rawImageRec image;
    image.type = 0x0101;
    image.sizeX = 5;
    image.sizeY = 1;
    image.sizeZ = 1;
    image.file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, image.file);
    image.tmp = packed;
    image.rowStart = &start;
    image.rowSize = &length;
    RawImageGetRow(&image, decoded, 0, 0);
    std::fclose(image.file);
    EXPECT_FALSE(image.fault);
    EXPECT_EQ((Bytes{10, 20, 30, 7, 7}), Bytes(decoded, decoded + 5));
}

TEST(ConvertLongTest, FirstByteBecomesTheMostSignificant)
{
    unsigned char bytes[8] = {0x01, 0x02, 0x03, 0x04, 0xff, 0x00, 0x00, 0x10};
    unsigned int words[2];
    // Copying the bytes avoids reading them through a pointer of another type. On a little-endian
    // machine the first word is 0x04030201 until ConvertLong reverses it.
    std::memcpy(words, bytes, sizeof words);
    ConvertLong(words, 2);
    EXPECT_EQ(0x01020304u, words[0]);
    EXPECT_EQ(0xff000010u, words[1]);
}

class LoadBadFileTest : public ReadTexTest, public ::testing::WithParamInterface<sgi::BadFile> {};

TEST_P(LoadBadFileTest, IsRefusedWithOneLineNamingTheFile)
{
    const sgi::BadFile& bad = GetParam();
    // The case's name serves as file name and as test name, so it is limited to letters, digits
    // and underscores.
    const std::string path = write(bad.name + ".sgi.txt", bad.bytes);
    EXPECT_FALSE(load(path, 3));
    EXPECT_EQ(0u, errors.find(path + ": ")) << errors;
    EXPECT_NE(std::string::npos, errors.find(bad.reason)) << errors;
    // The first line feed must be the last character, so exactly one line was printed. With no
    // output both sides would be npos and agree, but the checks above fail then.
    EXPECT_EQ(errors.size() - 1, errors.find('\n')) << errors;
    EXPECT_EQ(0, levelValue(0, GL_TEXTURE_WIDTH));
}

INSTANTIATE_TEST_SUITE_P(Sgi, LoadBadFileTest, ::testing::ValuesIn(sgi::badFiles()),
                         [](const ::testing::TestParamInfo<sgi::BadFile>& info) { return info.param.name; });

}  // namespace
