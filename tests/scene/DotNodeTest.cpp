/*
 * Draws dots one frame at a time and checks the sphere's place, its bobbing, its shade and the GL
 * state it leaves. Shape and position come from the polygons that capturePolygons collects, while
 * the shade comes from a pixel of the back buffer. Every drawFrame moves the bob on by one step,
 * so the number of frames drawn so far is part of each expected height.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>

#include "DrawnFrame.h"
#include "WorldFeedback.h"
#include "scene/DotNode.h"
#include "sim/PropSpec.h"
#include "support/GlContext.h"

namespace {
using DotNodeTest = GlTest;

struct Centre {
    double x;
    double y;
    double z;
};

// One drawn frame of the dot: the centre of the sphere it drew.
Centre centreOfFrame(DotNode& dot)
{
    // The capture itself advances the dot, so calling this twice gives two successive frames, not
    // the same one twice.
    auto polygons = capturePolygons([&] { drawFrame(dot); }, 10.0);
    EXPECT_FALSE(polygons.empty());
    Range x = rangeOf(polygons, &FeedbackVertex::x);
    Range y = rangeOf(polygons, &FeedbackVertex::y);
    Range z = rangeOf(polygons, &FeedbackVertex::z);
    EXPECT_NEAR(0.12, y.max - y.min, 1e-3) << "a sphere of radius 0.06";
    // The midpoint of the extremes: a sphere reaching from y 0.247 to 0.367 has its centre at
    // 0.307.
    return {(x.min + x.max) / 2, (y.min + y.max) / 2, (z.min + z.max) / 2};
}

TEST_F(DotNodeTest, RisesFromItsRestHeightInItsFirstFrames)
{
    PropSpec spec(1, DOT, 3.0, 4.0, 0.06, 0.06);
    DotNode dot("DOT", &spec);
    // The steps shrink as the dot climbs: 0.006 after the first frame, then 0.005.
    const double heights[] = {0.307, 0.313, 0.318};
    for (double expected : heights) {
        Centre c = centreOfFrame(dot);
        EXPECT_NEAR(3.0, c.x, 1e-4);
        EXPECT_NEAR(expected, c.y, 1e-4);
        EXPECT_NEAR(4.0, c.z, 1e-4);
    }
}

TEST_F(DotNodeTest, BobsWithinItsBoundsInACycleOf36Frames)
{
    PropSpec spec(1, DOT, 0.0, 0.0, 0.06, 0.06);
    DotNode dot("DOT", &spec);
    std::vector<double> offsets;
    double peak = 0.0;
    for (int frame = 0; frame < 400; ++frame) {
        drawFrame(dot);
        offsets.push_back(dot.getBobOffset());
        // Later offsets may go up to 0.0455, so only the first ten frames can show the first turn
        // at 0.028.
        if (frame < 10) {
            peak = std::max(peak, dot.getBobOffset());
        }
    }
    EXPECT_NEAR(0.028, peak, 1e-9) << "the first rise turns back at 0.028";
    // Starting at 50 compares frame 50 with frame 14, which leaves the opening frames out of the
    // cycle and keeps i - 36 from wrapping below zero.
    for (size_t i = 50; i < offsets.size(); ++i) {
        ASSERT_GT(offsets[i], -0.0365);
        ASSERT_LT(offsets[i], 0.0455);
        ASSERT_NEAR(offsets[i], offsets[i - 36], 1e-9) << "frame " << i;
    }
}

TEST_F(DotNodeTest, AnEatenDotDrawsNothingAndStopsBobbing)
{
    PropSpec spec(1, DOT, 3.0, 4.0, 0.06, 0.06);
    DotNode dot("DOT", &spec);
    drawFrame(dot);
    drawFrame(dot);
    const double offset = dot.getBobOffset();
    // The dot was built with a pointer to this spec, so it has to notice the change at its next
    // frame.
    spec.setActive(false);
    auto polygons = capturePolygons([&] { drawFrame(dot); }, 10.0);
    EXPECT_TRUE(polygons.empty());
    EXPECT_DOUBLE_EQ(offset, dot.getBobOffset());
}

// The colour of one dot half a radius left of its centre, away from the
// highlight, drawn lit as in the game.
int litShade(DotNode& dot, double bobbedHeight)
{
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // 0.2 by 0.15 units on 800 by 600 pixels is 4000 pixels per unit both ways. The radius of 0.06
    // covers 240 pixels, so the pixel read 120 left of the middle lies half a radius out.
    glOrtho(-0.1, 0.1, bobbedHeight - 0.075, bobbedHeight + 0.075, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawFrame(dot);
    glFinish();
    unsigned char px[3] = {0, 0, 0};
    glReadBuffer(GL_BACK);
    glReadPixels(400 - 120, 300, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);
    return std::max(px[0], std::max(px[1], px[2]));
}

TEST_F(DotNodeTest, EveryDotIsDarkWhateverWasDrawnBefore)
{
    // Colour tracking as in the game, a bright colour left by an earlier
    // node, and several dots in a row.
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_DEPTH_TEST);
    // Blue background: if the dot misses the pixel, the brightest channel reads 255 and the limit
    // of 20 fails.
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    PropSpec spec(1, DOT, 0.0, 0.0, 0.06, 0.06);
    DotNode first("DOT", &spec);
    DotNode second("DOT", &spec);
    const double heights[] = {0.307, 0.313, 0.318, 0.322};
    glColor4f(0.9f, 0.9f, 0.9f, 1.0f);  // what a wall leaves behind
    // Both dots share the spec but bob separately; each is drawn once per pass, so both stand at
    // heights[frame].
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_LT(litShade(first, heights[frame]), 20) << "frame " << frame;
        EXPECT_LT(litShade(second, heights[frame]), 20) << "frame " << frame;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHT0);
}

TEST_F(DotNodeTest, LeavesTheMatrixAndLightingAsFound)
{
    // With colour tracking on, a colour call would overwrite the diffuse value that is compared
    // below.
    glDisable(GL_COLOR_MATERIAL);
    const float diffuse[4] = {0.4f, 0.5f, 0.6f, 1.0f};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    PropSpec spec(1, DOT, 3.0, 4.0, 0.06, 0.06);
    DotNode dot("DOT", &spec);
    drawFrame(dot);
    float after[4] = {};
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, after);
    EXPECT_FLOAT_EQ(0.5f, after[1]);
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // Element 13 is the y translation of a column-major matrix, where the dot's height would show
    // if it stayed behind.
    EXPECT_DOUBLE_EQ(0.0, m[13]);
}
}  // namespace
