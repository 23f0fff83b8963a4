#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scene/TextImage.h"

namespace {

const float WHITE[4] = {1.0f, 1.0f, 1.0f, 1.0f};

int inkedPixels(const TextImage& image)
{
    int count = 0;
    for (std::size_t i = 3; i < image.rgba().size(); i += 4) {
        count += image.rgba()[i] > 0 ? 1 : 0;
    }
    return count;
}

// UTF-8 is drawn as its own letters: not as the Latin-1 reading of its bytes.
TEST(TextImage, DrawsUtf8AsItsLettersNotItsBytes)
{
    const TextImage right(
        "Cr\xc3\xa8me Br\xc3\xbbl\xc3\xa9"
        "e",
        TextImage::SANS, false, 15.0, WHITE, 0);
    const TextImage mojibake(
        "Cr\xc3\x83\xc2\xa8me Br\xc3\x83\xc2\xbbl\xc3\x83\xc2\xa9"
        "e",
        TextImage::SANS, false, 15.0, WHITE, 0);
    EXPECT_LT(right.width(), mojibake.width());
    EXPECT_GT(inkedPixels(right), 0);
    const TextImage plain("Creme Brulee", TextImage::SANS, false, 15.0, WHITE, 0);
    EXPECT_NE(plain.rgba(), right.rgba()) << "the accents are drawn";
    // Another script, and bytes that are not UTF-8 at all, still draw.
    EXPECT_GT(
        inkedPixels(TextImage("\xce\x91\xce\xb8\xce\xae\xce\xbd\xce\xb1", TextImage::SANS, false, 15.0, WHITE, 0)), 0);
    EXPECT_GT(inkedPixels(TextImage("bad \xff\xfe bytes", TextImage::SANS, false, 15.0, WHITE, 0)), 0);
}

// Anti-aliased: edges take values between empty and full.
TEST(TextImage, IsAntiAliased)
{
    const TextImage image("Tarnwick", TextImage::SERIF, true, 26.0, WHITE, 0);
    int partial = 0;
    for (std::size_t i = 3; i < image.rgba().size(); i += 4) {
        partial += image.rgba()[i] > 0 && image.rgba()[i] < 255 ? 1 : 0;
    }
    EXPECT_GT(partial, 20);
}

// Twice the size is about twice as tall and wide.
TEST(TextImage, GrowsWithItsSize)
{
    const TextImage small("Level 1 of 12: Cold Gate", TextImage::SANS, false, 15.0, WHITE, 0);
    const TextImage large("Level 1 of 12: Cold Gate", TextImage::SANS, false, 27.0, WHITE, 0);
    EXPECT_NEAR(1.8, static_cast<double>(large.height()) / small.height(), 0.25);
    EXPECT_NEAR(1.8, static_cast<double>(large.width()) / small.width(), 0.25);
    EXPECT_GT(small.baseline(), 0);
    EXPECT_LT(small.baseline(), small.height());
}

// A line too wide is cut, with an ellipsis, to the width it is given.
TEST(TextImage, CutsALongLineToItsWidth)
{
    const std::string name(200, 'W');
    const TextImage whole(name, TextImage::MONO, false, 15.0, WHITE, 0);
    const TextImage cut(name, TextImage::MONO, false, 15.0, WHITE, 300);
    EXPECT_GT(whole.width(), 1000);
    EXPECT_LE(cut.width(), 300);
    EXPECT_GT(cut.width(), 250);
    const TextImage shortLine("W", TextImage::MONO, false, 15.0, WHITE, 300);
    EXPECT_LT(shortLine.width(), 30) << "a short line keeps its own width";
}

}  // namespace
