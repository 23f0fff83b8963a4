/*
 * Converts between window pixels and world points using a centre and a scale. toWorld and toWindow
 * are inverses that flip both x and y, and the signs in pan and zoomAbout depend on that.
 */
#include "editor/TopView.h"

#include <algorithm>

void TopView::setWindow(int width, int height)
{
    windowWidth = width;
    windowHeight = height;
}

int TopView::mapWidth() const
{
    return std::max(1, windowWidth - PANEL_WIDTH);
}

int TopView::mapHeight() const
{
    return std::max(1, windowHeight - STRIP_HEIGHT);
}

bool TopView::inMap(int px, int py) const
{
    return px >= 0 && py >= 0 && px < mapWidth() && py < mapHeight();
}

void TopView::fit(double worldWidth, double worldHeight)
{
    centreX = worldWidth / 2;
    centreY = worldHeight / 2;
    if (worldWidth > 0.0 && worldHeight > 0.0) {
        scale = 0.92 * std::min(mapWidth() / worldWidth, mapHeight() / worldHeight);
        scale = std::clamp(scale, MIN_SCALE, MAX_SCALE);
    }
}

void TopView::zoomAbout(int px, int py, double factor)
{
    double x = 0.0;
    double y = 0.0;
    toWorld(px, py, x, y);
    scale = std::clamp(scale * factor, MIN_SCALE, MAX_SCALE);
    double nx = 0.0;
    double ny = 0.0;
    toWorld(px, py, nx, ny);
    // The centre moves by however far the point under the cursor drifted when the scale changed,
    // which also holds when the clamp cut the zoom short.
    centreX += x - nx;
    centreY += y - ny;
}

void TopView::pan(double dxPixels, double dyPixels)
{
    centreX += dxPixels / scale;
    centreY += dyPixels / scale;
}

void TopView::toWorld(double px, double py, double& x, double& y) const
{
    // With a map 660 pixels wide, scale 20 and centreX 0, px 350 gives x -1.
    x = centreX - (px - mapWidth() / 2.0) / scale;
    y = centreY + (mapHeight() / 2.0 - py) / scale;
}

void TopView::toWindow(double x, double y, double& px, double& py) const
{
    px = mapWidth() / 2.0 + (centreX - x) * scale;
    py = mapHeight() / 2.0 - (y - centreY) * scale;
}
