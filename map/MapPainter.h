#pragma once

#include <string>

#include "check/GridPoint.h"

class LevelChecker;
class PropSpec;
typedef struct _cairo cairo_t;  // NOLINT(bugprone-reserved-identifier): Cairo's own declaration

// Draws a checked level from above, north up and x as the level file writes
// it, which is how the player sees the world: the game stores x mirrored, so
// a dinosaur facing E points to the left. Islands, boxes and model props to
// scale, dots, powerups in the game's colours, dinosaurs with an arrow for
// their facing, and whatever the checker found unreachable ringed in red.
class MapPainter {
public:
    // Writes the map as PNG or SVG, chosen by the ending of outPath. False,
    // with the reason in error, when the file cannot be written or the level
    // has no size or player to draw.
    static bool write(const LevelChecker& checked, const std::string& title, const std::string& outPath,
                      std::string& error);

private:
    MapPainter(const LevelChecker& checked, cairo_t* cr, double scale);

    void paint(const std::string& title);
    void paintWorld();
    void paintProps();
    void paintCollectibles();
    void paintDinos();
    void paintLegend(double top);
    void paintDino(double x, double y, double angle, bool isPlayer);
    // A dinosaur of radius r pixels at c, its arrow along (dx, dy) on the map.
    void paintDinoAt(GridPoint c, double r, double dx, double dy, bool isPlayer);
    void paintPowerup(GridPoint at, int type);
    void markUnreachable(GridPoint at, double radius);
    // Map position, in pixels, of a point of the world as the game stores it.
    GridPoint toMap(double x, double y) const;

    const LevelChecker& checked;
    cairo_t* cr = nullptr;
    double scale = 1.0;
    double width = 0.0;
    double height = 0.0;
};
