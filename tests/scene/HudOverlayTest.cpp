#include <gtest/gtest.h>

#include <GL/glu.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Config.h"
#include "app/EngineInput.h"
#include "hud/HudFacts.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "scene/GlSetup.h"
#include "scene/GlStateReadBack.h"
#include "scene/HudOverlay.h"
#include "sim/Engine.h"
#include "support/GlContext.h"

namespace {
const int W = 800;
const int H = 600;

HudFacts busyFacts()
{
    HudFacts facts;
    facts.dotsLeft = 17;
    facts.dotsTotal = 40;
    facts.effect = FREEZE_EFFECT;
    facts.effectSecondsLeft = 3.2;
    facts.effectShare = 0.64;
    facts.invincible = true;
    facts.soundOn = false;
    facts.frameRate = 60;
    facts.ticksPerSecond = 58;
    return facts;
}

// The back buffer's pixels in a rectangle, bottom row first.
std::vector<unsigned char> pixels(int x, int y, int width, int height)
{
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

struct Box {
    int left = 0;
    int top = 0;  // rows below the viewport's top edge
    int right = 0;
    int bottom = 0;
    bool operator==(const Box& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

class HudOverlayTest : public OverlayGlTest {
protected:
    // Clears a viewport of this size at the window's bottom left to sky and
    // draws the facts over it; returns where the pixels differ from the sky,
    // measured from the viewport's top-left corner.
    static Box panelIn(int width, int height, const HudFacts& facts)
    {
        GlSetup::applyFixedState();
        GlSetup::applyProjection(width, height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        HudOverlay::draw(facts);
        std::vector<unsigned char> rgb = pixels(0, 0, width, height);
        const unsigned char sky[3] = {rgb[0], rgb[1], rgb[2]};  // the bottom-left corner
        Box box{width, height, -1, -1};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                if (p[0] != sky[0] || p[1] != sky[1] || p[2] != sky[2]) {
                    const int row = height - 1 - y;
                    box = {std::min(box.left, x), std::min(box.top, row), std::max(box.right, x),
                           std::max(box.bottom, row)};
                }
            }
        }
        return box;
    }
};

// Two callers' states: the game's own, mid-frame, and one with everything
// the overlay changes set the other way.
TEST_F(HudOverlayTest, LeavesEveryStateItTouchesAsItFoundIt)
{
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant == 0 ? "the game's state" : "the other way");
        GlSetup::applyFixedState();
        GlSetup::applyProjection(640, 480);
        if (variant == 0) {
            glEnable(GL_LIGHT0);
            glTranslatef(1.0f, -2.0f, -3.0f);
            glColor4f(0.2f, 0.6f, 0.4f, 0.5f);
        } else {
            for (GLenum cap : {GL_LIGHTING, GL_DEPTH_TEST, GL_BLEND, GL_COLOR_MATERIAL}) {
                glDisable(cap);
            }
            for (GLenum cap : {GL_TEXTURE_2D, GL_CULL_FACE, GL_FOG, GL_ALPHA_TEST}) {
                glEnable(cap);
            }
            glBlendFunc(GL_ONE, GL_ZERO);
            glDepthFunc(GL_LEQUAL);
            glLineWidth(3.0f);
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            glMatrixMode(GL_PROJECTION);
            glColor4f(0.9f, 0.1f, 0.3f, 1.0f);
        }
        glRasterPos3f(0.1f, 0.2f, -1.0f);
        const GlState before = readState();
        HudOverlay::draw(busyFacts());
        expectSameState(before, readState());
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glLineWidth(1.0f);
        glMatrixMode(GL_MODELVIEW);
    }
}

// A lit square in the middle of the viewport in this colour, with colour
// tracking on; returns the pixel at its centre.
std::vector<unsigned char> litSquare(const GLfloat* colour)
{
    glEnable(GL_LIGHT0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -2.0f);
    glColor4fv(colour);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glVertex3f(-0.3f, -0.3f, 0.0f);
    glVertex3f(0.3f, -0.3f, 0.0f);
    glVertex3f(0.3f, 0.3f, 0.0f);
    glVertex3f(-0.3f, 0.3f, 0.0f);
    glEnd();
    return pixels(W / 2, H / 2, 1, 1);
}

// Whatever colour the caller sets next, its own of before or one the
// overlay used, takes, and the tracked material follows it: read back, and
// drawn.
TEST_F(HudOverlayTest, TheCallersNextColourTakesAfterIt)
{
    const GLfloat callers[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    const GLfloat panel[4] = {0.0f, 0.0f, 0.0f, 0.55f};
    const GLfloat freezeBar[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (const GLfloat* next : {callers, HudOverlay::TEXT_COLOR, panel, freezeBar}) {
        GlSetup::applyFixedState();
        GlSetup::applyProjection(W, H);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        litSquare(callers);
        const std::vector<unsigned char> alone = litSquare(next);

        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        litSquare(callers);
        HudOverlay::draw(busyFacts());
        const std::vector<unsigned char> afterOverlay = litSquare(next);
        const std::vector<double> expected(next, next + 4);
        EXPECT_EQ(expected, floats(GL_CURRENT_COLOR, 4));
        EXPECT_EQ(expected, material(GL_DIFFUSE));
        EXPECT_EQ(expected, material(GL_AMBIENT));
        EXPECT_EQ(alone, afterOverlay) << "colour " << next[0] << " " << next[1] << " " << next[2];
    }
}

// Resizing the window changes the viewport: the panel keeps its size and its
// place at the top-left corner.
TEST_F(HudOverlayTest, StaysInTheTopLeftCornerAtAnyWindowSize)
{
    const Box large = panelIn(W, H, busyFacts());
    const Box small = panelIn(W / 2, H / 3, busyFacts());
    EXPECT_EQ(8, large.left);
    EXPECT_EQ(8, large.top);
    EXPECT_GT(large.right, 100);
    EXPECT_GT(large.bottom, 60);
    EXPECT_LT(large.right, W / 2 - 100);
    EXPECT_LT(large.bottom, H / 3 - 60);
    EXPECT_TRUE(large == small) << "large " << large.left << "," << large.top << "-" << large.right << ","
                                << large.bottom << " small " << small.left << "," << small.top << "-" << small.right
                                << "," << small.bottom;
}

// A level whose first tick eats the dot under the player and whose second
// eats nothing: the panel's pixels change with the count, and only with it.
TEST_F(HudOverlayTest, TheNumbersChangeAsDotsAreEaten)
{
    std::istringstream level(
        "LEVEL_WIDTH 100\nLEVEL_HEIGHT 100\nPLAYER_STARTING_ORIENTATION 50 50 N\n"
        "DOT 50 50\nDOT 10 10\nDOT 90 90\n");
    Engine engine(LevelParser::parse(level, "test.txt").release());
    EngineInput idle;
    auto panel = [&engine]() {
        panelIn(W, H, HudFacts::read(engine, 3, 60, true));
        return pixels(0, H - 60, 200, 60);
    };
    const std::vector<unsigned char> three = panel();
    engine.tick(idle);
    ASSERT_EQ(2, engine.getDotsLeft());
    const std::vector<unsigned char> two = panel();
    engine.tick(idle);
    ASSERT_EQ(2, engine.getDotsLeft());
    const std::vector<unsigned char> stillTwo = panel();
    EXPECT_NE(three, two);
    EXPECT_EQ(two, stillTwo);
}

}  // namespace
