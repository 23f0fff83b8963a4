/*
 * Writes generated images with SgiWriter and reads them back with SgiImage, once run-length
 * encoded and once verbatim. Both results are compared with pixels interleaved here directly from
 * the planes, so neither storage kind serves as the other's reference. A separate test looks at
 * the packets of one long run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "assets/SgiImage.h"
#include "assets/SgiWriter.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Planes with long runs, short runs and noise, so every packet kind and the
// 127-byte packet limit are met.
std::vector<Bytes> makePlanes(int width, int height, int channels)
{
    std::vector<Bytes> planes;
    // A fixed seed gives the same noise in every run, so a failure can be repeated.
    std::uint32_t seed = 7;
    for (int z = 0; z < channels; ++z) {
        Bytes plane;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Unsigned arithmetic wraps, and the seed advances in the other bands too, so the
                // noise does not depend on which pixels use it.
                seed = seed * 1664525u + 1013904223u;
                // The band changes every 40 pixels and shifts by one with each row and channel: x
                // = 85 in row 0 of channel 0 gives 2, noise, while the next row gives 0, a run.
                const int band = (x / 40 + y + z) % 3;
                const unsigned char value = band == 0   ? static_cast<unsigned char>(z * 50)       // long run
                                            : band == 1 ? static_cast<unsigned char>(x / 2)        // pairs
                                                        : static_cast<unsigned char>(seed >> 24);  // noise
                plane.push_back(value);
            }
        }
        planes.push_back(plane);
    }
    return planes;
}

// What SgiImage gives for the planes: pixels with channels interleaved.
Bytes interleaved(const std::vector<Bytes>& planes, std::size_t count)
{
    // Each plane must hold at least count values. Three planes at i = 1 add the second value of
    // each, in channel order.
    Bytes pixels;
    for (std::size_t i = 0; i < count; ++i) {
        for (const Bytes& plane : planes) {
            pixels.push_back(plane[i]);
        }
    }
    return pixels;
}

struct Shape {
    int width;
    int height;
    int channels;
};

TEST(SgiWriterTest, WrittenImagesDecodeToTheirPixels)
{
    // The shapes cover the three supported channel counts, a single pixel, and a width of 300 that
    // needs both bytes of its header field.
    for (const Shape& shape : {Shape{300, 3, 1}, Shape{128, 4, 3}, Shape{5, 2, 4}, Shape{1, 1, 1}, Shape{255, 2, 3}}) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height) + " x " +
                     std::to_string(shape.channels));
        const std::vector<Bytes> planes = makePlanes(shape.width, shape.height, shape.channels);
        const Bytes expected = interleaved(planes, static_cast<std::size_t>(shape.width) * shape.height);

        const Bytes packed = SgiWriter::encodeRunLength(shape.width, shape.height, planes);
        const SgiImage fromRunLength = SgiImage::decode(packed.data(), packed.size(), "rle.sgi");
        // Without this check, a file stored verbatim by mistake would pass the pixel comparison.
        EXPECT_TRUE(SgiImage::parseHeader(packed.data()).runLength());
        EXPECT_EQ(shape.width, fromRunLength.width);
        EXPECT_EQ(shape.height, fromRunLength.height);
        EXPECT_EQ(shape.channels, fromRunLength.channels);
        EXPECT_EQ(expected, fromRunLength.pixels);

        Bytes all;
        // Verbatim storage wants whole planes one after another, not interleaved pixels.
        for (const Bytes& plane : planes) {
            all.insert(all.end(), plane.begin(), plane.end());
        }
        const Bytes plain = SgiWriter::verbatim(shape.width, shape.height, shape.channels, all);
        const SgiImage fromVerbatim = SgiImage::decode(plain.data(), plain.size(), "plain.sgi");
        EXPECT_FALSE(SgiImage::parseHeader(plain.data()).runLength());
        EXPECT_EQ(expected, fromVerbatim.pixels);
    }
}

TEST(SgiWriterTest, RunsLongerThanAPacketAreSplit)
{
    const Bytes row(300, 9);
    // A packet's count has seven bits. A run of 128 would not fit: its low seven bits would be
    // zero, which the reader takes as the end of the row.
    const Bytes packed = SgiWriter::encodeRow(row.data(), row.size());
    // 127 + 127 + 46, each a repeat packet, then the end packet.
    EXPECT_EQ((Bytes{127, 9, 127, 9, 46, 9, 0}), packed);
}

}  // namespace
