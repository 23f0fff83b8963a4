// The ghost: the player's dinosaur in a fraction of its polygons, lit by the
// sun alone, and the GL state it changes (lights, blending, depth writes)
// given back as found.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "scene/DinoNode.h"
#include "scene/DrawContext.h"
#include "scene/DrawShortcuts.h"
#include "scene/GhostNode.h"
#include "scene/GlObjects.h"
#include "scene/GlSetup.h"
#include "scene/ModelProbe.h"
#include "scene/GlStateReadBack.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"
#include "support/GlContext.h"
#include "support/InDataDir.h"

namespace {

// Gives each test a fixed view, a dim sun and a red light that starts out disabled. SetUp saves
// the GL attributes before changing any and TearDown puts them back, so later tests in the same
// context are not affected.
class GhostNodeTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        GlSetup::applyFixedState();
        GlSetup::applyProjection(800, 600);
        // The sun, dim, and a powerup's light, strong and red, beside the dinosaur.
        const GLfloat dim[] = {0.3f, 0.3f, 0.3f, 1.0f};
        // A fourth component of 0 makes this a direction, not a place: the light comes in parallel
        // from above and in front, at the same angle for every part.
        const GLfloat sun[] = {0.0f, 1.0f, 1.0f, 0.0f};
        glEnable(GL_LIGHT0);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, dim);
        glLightfv(GL_LIGHT0, GL_POSITION, sun);
        const GLfloat red[] = {1.0f, 0.0f, 0.0f, 1.0f};
        // Here the fourth component is 1, so the light has a place. It is only set up: the
        // lighting test enables it after taking its reference picture.
        const GLfloat near[] = {0.0f, 0.5f, 0.5f, 1.0f};
        glLightfv(GL_LIGHT3, GL_DIFFUSE, red);
        glLightfv(GL_LIGHT3, GL_POSITION, near);
    }
    void TearDown() override
    {
        glPopAttrib();
        // The attribute stack covers the matrix mode but not the matrices, so the translation left
        // by picture has to be cleared by hand.
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        GlTest::TearDown();
    }

    // The ghost's pixels, over the sky, seen from two units away.
    std::vector<unsigned char> picture(GhostNode& ghost)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(0.0, -0.1, -2.0);
        ghost.render();
        glFinish();
        std::vector<unsigned char> pixels(std::size_t{800} * 600 * 3);
        // Rows are packed without padding, so pixel (x, y) starts at (y * 800 + x) * 3, as the
        // loops over the buffer expect.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    InDataDir inData;
    DrawShortcuts shortcuts;
    GlObjects objects;
    // Built from the two members above, so it has to stay below them: members are initialised in
    // the order of declaration.
    DrawContext drawing{shortcuts, &objects};
    DinoState state{new Orientation(), PLAYER};
};

TEST_F(GhostNodeTest, DrawsThePlayersDinosaurInAFractionOfItsPolygons)
{
    DinoNode player("PLAYER", &state);
    GhostNode ghost(&state);
    player.advance();
    ghost.advance();
    const std::size_t full = modelprobe::feedbackVertices([&] { player.render(); }, 2.0).size();
    const std::size_t coarse = modelprobe::feedbackVertices([&] { ghost.render(); }, 2.0).size();
    ASSERT_GT(full, 10000u);
    // With 20000 vertices for the player, the ghost must have more than 1000 and fewer than 4000.
    // The lower bound catches a ghost that is cheap because parts are missing.
    EXPECT_LT(coarse, full / 5) << "the player's " << full << " vertices";
    EXPECT_GT(coarse, full / 20) << "every part is still there";
}

TEST_F(GhostNodeTest, IsLitByTheSunAloneAndGivesBackTheStateItChanges)
{
    GhostNode ghost(&state);
    ghost.advance();
    const std::vector<unsigned char> sunOnly = picture(ghost);
    glEnable(GL_LIGHT3);
    const GlState before = readState();
    const std::vector<unsigned char> withPowerup = picture(ghost);
    std::size_t drawn = 0;
    std::size_t reddened = 0;
    for (std::size_t i = 0; i < sunOnly.size(); i += 3) {
        // The first pixel, in the bottom-left corner, stands for the sky. The count keeps the next
        // check from passing on an empty picture.
        drawn += sunOnly[i] != sunOnly[0] || sunOnly[i + 1] != sunOnly[1] || sunOnly[i + 2] != sunOnly[2] ? 1 : 0;
        // Comparing red is enough, since the powerup's diffuse light has no green or blue.
        reddened += sunOnly[i] != withPowerup[i] ? 1 : 0;
    }
    EXPECT_GT(drawn, 1000u) << "pixels of the ghost";
    EXPECT_EQ(0u, reddened) << "pixels a powerup's light reaches";
    EXPECT_TRUE(glIsEnabled(GL_LIGHT3));

    GlState after = readState();
    for (const char* label : {"colour", "material ambient", "material diffuse"}) {
        after[label] = before.at(label);  // its parts' colours, as any node's
    }
    expectSameState(before, after);
}

}  // namespace
