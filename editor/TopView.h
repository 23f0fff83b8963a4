#pragma once

// The editor's window layout and its view of the world from straight above:
// which window pixel shows which world point. The world's x grows to the
// left on screen, as the game's camera shows it (the file's x to the right);
// y grows upward. Window pixels count from the top-left corner.
class TopView {
public:
    // The panel on the right and the palette strip along the bottom, in pixels.
    static constexpr int PANEL_WIDTH = 340;
    static constexpr int STRIP_HEIGHT = 40;
    // Pixels per world unit the zoom stays within.
    static constexpr double MIN_SCALE = 0.5;
    static constexpr double MAX_SCALE = 400.0;

    void setWindow(int width, int height);
    int getWindowWidth() const { return windowWidth; }
    int getWindowHeight() const { return windowHeight; }
    // The map: the window left of the panel and above the strip.
    int mapWidth() const;
    int mapHeight() const;
    bool inMap(int px, int py) const;

    // Shows the whole world with a small margin.
    void fit(double worldWidth, double worldHeight);
    // Zooms by factor, keeping the world point under (px, py) where it is.
    void zoomAbout(int px, int py, double factor);
    // Moves the picture by this many pixels.
    void pan(double dxPixels, double dyPixels);

    void toWorld(double px, double py, double& x, double& y) const;
    void toWindow(double x, double y, double& px, double& py) const;

    double getScale() const { return scale; }
    double getCentreX() const { return centreX; }
    double getCentreY() const { return centreY; }

private:
    int windowWidth = 1000;
    int windowHeight = 700;
    double scale = 20.0;
    // The world point at the middle of the map.
    double centreX = 0.0;
    double centreY = 0.0;
};
