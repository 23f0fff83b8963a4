/*
 * Draws one fixed text card over a prepared frame and checks what it leaves behind. One test
 * compares the GL state read before and after the draw; the other reads the pixels back at two
 * viewport sizes and looks for the band and its text by colour alone, so it depends on no exact
 * shade or glyph position.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <set>
#include <vector>

#include "scene/CardOverlay.h"
#include "scene/GlSetup.h"
#include "scene/GlStateReadBack.h"
#include "support/GlContext.h"

namespace {

// The four lines use four different styles, which gives the colour count below several text
// colours to find.
const std::vector<CardLine> CARD = {
    {"Level 2 of 3: Twin Reefs", CardLine::Style::TITLE, false},
    {"> 1. First Waters   won", CardLine::Style::CHOSEN, true},
    {"  2. Twin Reefs     locked", CardLine::Style::LOCKED, true},
    {"Space to start", CardLine::Style::HINT, false},
};

class CardOverlayTest : public OverlayGlTest {};

// Over the game's own state, mid-frame: every state it touches comes back.
TEST_F(CardOverlayTest, LeavesEveryStateAsItFoundIt)
{
    GlSetup::applyFixedState();
    GlSetup::applyProjection(640, 480);
    glEnable(GL_LIGHT0);
    // The matrix, colour and raster position get unusual values, so an overlay that put back
    // defaults instead of the saved state would be noticed.
    glTranslatef(1.0f, -2.0f, -3.0f);
    glColor4f(0.2f, 0.6f, 0.4f, 0.5f);
    glRasterPos3f(0.1f, 0.2f, -1.0f);
    const GlState before = readState();
    CardOverlay::draw(CARD);
    expectSameState(before, readState());
}

// The band crosses the middle of the viewport, whatever its size, and leaves
// the sky above and below; the text inside it is drawn in several colours.
TEST_F(CardOverlayTest, DrawsABandOfTextAcrossTheMiddle)
{
    for (const auto& size : {std::pair<int, int>{800, 600}, std::pair<int, int>{400, 300}}) {
        const int width = size.first;
        const int height = size.second;
        SCOPED_TRACE(width);
        GlSetup::applyFixedState();
        GlSetup::applyProjection(width, height);
        // After the clear, untouched pixels share one colour, which makes the corner pixel a fair
        // sample of the sky.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        CardOverlay::draw(CARD);
        std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
        glFinish();
        glReadBuffer(GL_BACK);
        // Rows must be packed without padding, because the lookup below steps by exactly width * 3
        // bytes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        // Packs a pixel into one integer for easy comparison. OpenGL returns the bottom row first,
        // so y = 0 is the bottom and height - 1 the top.
        auto at = [&](int x, int y) {
            const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            return (p[0] << 16) | (p[1] << 8) | p[2];
        };
        const int sky = at(0, 0);
        EXPECT_NE(sky, at(0, height / 2)) << "no band across the middle";
        EXPECT_NE(sky, at(width - 1, height / 2)) << "the band stops short";
        EXPECT_EQ(sky, at(0, height - 1)) << "the band reaches the top";
        std::set<int> colours;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                colours.insert(at(x, y));
            }
        }
        EXPECT_GE(colours.size(), 5u) << "sky, band and at least three colours of text";
    }
}

}  // namespace
