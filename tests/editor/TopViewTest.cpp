/*
 * Checks the mapping between world positions and window pixels after a view is fitted to a 20 by
 * 16 world: its directions, its bounds, and that zooming keeps the point under the cursor in
 * place.
 */
#include <gtest/gtest.h>

#include "editor/TopView.h"

TEST(TopViewTest, ShowsTheFilesXGrowingRightAndZoomsAboutTheCursor)
{
    TopView view;
    view.setWindow(1000, 700);
    view.fit(20.0, 16.0);
    // World x is the file's mirrored: the world's x = 0 edge is on the right.
    double leftX = 0.0;
    double rightX = 0.0;
    double y = 0.0;
    view.toWindow(20.0, 8.0, leftX, y);
    view.toWindow(0.0, 8.0, rightX, y);
    EXPECT_LT(leftX, rightX);
    double lowY = 0.0;
    double highY = 0.0;
    // One x with two heights; leftX merely takes the x result, which is not looked at again.
    view.toWindow(10.0, 0.0, leftX, lowY);
    view.toWindow(10.0, 16.0, leftX, highY);
    EXPECT_GT(lowY, highY) << "y grows up the screen";
    // The whole world lies in the map.
    const double corners[][2] = {{0, 0}, {20, 0}, {0, 16}, {20, 16}};
    for (const auto& corner : corners) {
        double px = 0.0;
        double py = 0.0;
        view.toWindow(corner[0], corner[1], px, py);
        EXPECT_TRUE(px >= 0 && px < view.mapWidth() && py >= 0 && py < view.mapHeight()) << px << ", " << py;
    }

    const struct {
        int px;
        int py;
        double factor;
    } zooms[] = {{100, 80, 1.25}, {600, 500, 0.8}, {330, 330, 3.0}};
    // The view is not fitted again in between, so the later zooms start from an already shifted
    // and scaled map.
    for (const auto& z : zooms) {
        double before[2];
        double after[2];
        view.toWorld(z.px, z.py, before[0], before[1]);
        view.zoomAbout(z.px, z.py, z.factor);
        view.toWorld(z.px, z.py, after[0], after[1]);
        EXPECT_NEAR(before[0], after[0], 1e-9) << z.px;
        EXPECT_NEAR(before[1], after[1], 1e-9) << z.px;
    }
}
