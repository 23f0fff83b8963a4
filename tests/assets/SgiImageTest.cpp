/*
 * Checks how SgiImage turns file bytes into interleaved pixels and how it refuses bad ones. Good
 * files are made by SgiWriter and compared with pixels worked out by hand; bad ones go through
 * refusal, which hands the caught error back for inspection. The single-row decoder and the header
 * parser are also called directly, so a failure there can be told from one in the whole decode.
 */
#include <gtest/gtest.h>

#include "assets/SgiImage.h"
#include "SgiFiles.h"

namespace {

SgiImage decode(const Bytes& bytes)
{
    return SgiImage::decode(bytes.data(), bytes.size(), "tex.sgi.txt");
}

// The error bytes are refused with; a test failure when they are accepted.
ReadError refusal(const Bytes& bytes)
{
    // Only ReadError is caught; any other exception leaves the helper and fails the test by
    // itself.
    try {
        decode(bytes);
    } catch (const ReadError& e) {
        return e;
    }
    ADD_FAILURE() << "accepted";
    // The failure above does not stop the test, so a value must still be returned. Its kind and
    // its line -1 match none of the callers' expectations.
    return ReadError(ReadError::Kind::READ_FAILED, "", -1, "accepted");
}

TEST(SgiImageTest, VerbatimRowsComeBottomFirstWithChannelsInterleaved)
{
    // Plane of red, then green, then blue; each plane's bottom row first.
    const Bytes planes = {1,  2,  3,  4,  5,  6,  7,  8,    // red
                          11, 12, 13, 14, 15, 16, 17, 18,   // green
                          21, 22, 23, 24, 25, 26, 27, 28};  // blue
    const SgiImage image = decode(SgiWriter::verbatim(4, 2, 3, planes));
    EXPECT_EQ(4, image.width);
    EXPECT_EQ(2, image.height);
    EXPECT_EQ(3, image.channels);
    // Pixel i takes byte i of each eight-byte plane: pixel 0 is planes[0], planes[8] and
    // planes[16], so 1, 11, 21. The upper row starts at index 4 * 3 = 12 with 5, 15, 25.
    const Bytes expected = {1, 11, 21, 2, 12, 22, 3, 13, 23, 4, 14, 24, 5, 15, 25, 6, 16, 26, 7, 17, 27, 8, 18, 28};
    EXPECT_EQ(expected, image.pixels);
}

TEST(SgiImageTest, RunLengthPacketsCopyAndRepeat)
{
    // Copy three values, repeat 7 twice, end: 3 + 2 fills the five pixels exactly.
    const Bytes packed = {0x83, 10, 20, 30, 0x02, 7, 0x00};
    unsigned char row[5] = {};
    // A result that tests false means success. ASSERT stops here on an error, since the row's
    // contents would then say nothing.
    ASSERT_FALSE(SgiImage::decodeRunLengthRow(packed.data(), packed.size(), row, 5));
    EXPECT_EQ((Bytes{10, 20, 30, 7, 7}), Bytes(row, row + 5));

    const SgiImage image = decode(SgiWriter::runLength(5, 1, 1, {packed}));
    EXPECT_EQ((Bytes{10, 20, 30, 7, 7}), image.pixels);
}

TEST(SgiImageTest, PacketsAfterTheEndPacketAreIgnored)
{
    // 0x80 has the copy bit set but a count of zero, and still ends the row. Were the next packet
    // read, its three pixels would overflow the two-pixel row.
    const Bytes packed = {0x02, 5, 0x80, 0x03, 9};
    unsigned char row[2] = {};
    EXPECT_FALSE(SgiImage::decodeRunLengthRow(packed.data(), packed.size(), row, 2));
    EXPECT_EQ((Bytes{5, 5}), Bytes(row, row + 2));
}

TEST(SgiImageTest, RunLengthRowsAreFoundThroughTheTables)
{
    // Two rows of four channels stored out of order: the tables decide.
    const std::vector<Bytes> rows = {{0x01, 1, 0}, {0x01, 2, 0}, {0x01, 3, 0}, {0x01, 4, 0},
                                     {0x01, 5, 0}, {0x01, 6, 0}, {0x01, 7, 0}, {0x01, 8, 0}};
    Bytes bytes = SgiWriter::runLength(1, 2, 4, rows);
    // Swap the start offsets of channel 0's two rows.
    for (int i = 0; i < 4; ++i) {
        // Entries run channel by channel, so 512 and 516 are rows 0 and 1 of channel 0, and its
        // values 1 and 2 change places. The length table can stay as it is because both rows take
        // three bytes.
        std::swap(bytes[512 + i], bytes[516 + i]);
    }
    const SgiImage image = decode(bytes);
    EXPECT_EQ((Bytes{2, 3, 5, 7, 1, 4, 6, 8}), image.pixels);
}

TEST(SgiImageTest, HeaderValuesAreBigEndian)
{
    // 300 is stored as 0x01 0x2c; read in the wrong order it would be 11265. The type joins two
    // header bytes, storage 1 and bytes per channel 1, into 0x0101.
    const Bytes bytes = SgiWriter::header(1, 1, 300, 2, 4);
    const SgiHeader header = SgiImage::parseHeader(bytes.data());
    EXPECT_EQ(474, header.magic);
    EXPECT_EQ(0x0101, header.type);
    EXPECT_TRUE(header.runLength());
    EXPECT_EQ(1, header.bytesPerChannel());
    EXPECT_EQ(300, header.width);
    EXPECT_EQ(2, header.height);
    EXPECT_EQ(4, header.channels);
}

TEST(SgiImageTest, StorageOtherThanOneIsVerbatim)
{
    Bytes bytes = SgiWriter::verbatim(4, 1, 1, {1, 2, 3, 4});
    // Byte 2 is the storage kind, and 7 must not lead the reader to look for row tables.
    bytes[2] = 7;
    const SgiImage image = decode(bytes);
    EXPECT_EQ((Bytes{1, 2, 3, 4}), image.pixels);
}

TEST(SgiImageTest, ChannelCountsOtherThanOneThreeOrFourAreRefused)
{
    for (int channels : {0, 2, 5}) {
        // The data has the right length for each count, so the channel count is the only thing
        // left to refuse.
        const ReadError error = refusal(SgiWriter::verbatim(4, 1, channels, Bytes(std::size_t{4} * channels, 0)));
        EXPECT_EQ(ReadError::Kind::UNSUPPORTED_CHANNELS, error.getKind()) << channels;
        // The loader's message is built around this reason.
        EXPECT_EQ(std::to_string(channels) + "-component images not implemented", error.getReason());
    }
}

class SgiBadFileTest : public ::testing::TestWithParam<sgi::BadFile> {};

TEST_P(SgiBadFileTest, IsRefusedWithItsKind)
{
    const sgi::BadFile& bad = GetParam();
    const ReadError error = refusal(bad.bytes);
    EXPECT_EQ(bad.kind, error.getKind());
    EXPECT_EQ("tex.sgi.txt", error.getPath());
    EXPECT_EQ(0, error.getLine());
    EXPECT_EQ(std::string::npos, error.getReason().find('\n'));
}

INSTANTIATE_TEST_SUITE_P(Sgi, SgiBadFileTest, ::testing::ValuesIn(sgi::badFiles()),
                         [](const ::testing::TestParamInfo<sgi::BadFile>& info) { return info.param.name; });

TEST(SgiImageTest, EveryTruncationOfAGoodFileIsRefused)
{
    const Bytes good = SgiWriter::runLength(4, 2, 3,
                                            {{0x84, 1, 2, 3, 4, 0},
                                             {0x04, 5, 0},
                                             {0x82, 6, 7, 0x02, 8, 0},
                                             {0x04, 9, 0},
                                             {0x84, 1, 2, 3, 4, 0},
                                             {0x04, 5, 0}});
    // The whole file must decode first, or the refusals below would prove nothing about
    // truncation.
    EXPECT_EQ(4 * 2 * 3u, decode(good).pixels.size());
    // The last size drops just the final end packet, though all 24 pixel values are still present.
    for (std::size_t size = 0; size < good.size(); ++size) {
        EXPECT_THROW(SgiImage::decode(good.data(), size, "tex.sgi.txt"), ReadError) << size;
    }
}

}  // namespace
