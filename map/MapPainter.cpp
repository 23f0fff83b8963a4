/*
 * Draws a checked level with Cairo and saves it as PNG or SVG. The entry point checks the level
 * and path, picks one scale and moves the origin to the world's top left corner, so the title lies
 * at negative y and the legend below the world. The layers then go down in order, later ones
 * covering earlier ones. They share one context, whose colour, line width, font and path carry
 * over from one call to the next.
 */
#include "map/MapPainter.h"

#include <algorithm>
#include <cairo-svg.h>
#include <cairo.h>
#include <cmath>
#include <sstream>

#include "app/Config.h"
#include "look/PropLook.h"
#include "check/LevelChecker.h"
#include "level/Level.h"
#include "scene/ColorSpec.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"
#include "sim/PropSpec.h"

namespace {

const double MARGIN = 24.0;         // pixels around the world
const double TITLE_HEIGHT = 40.0;   // pixels above it
const double LEGEND_HEIGHT = 52.0;  // pixels below it: two rows of symbols
const double MIN_IMAGE_WIDTH = 660.0;
const double TARGET_SIDE = 900.0;  // pixels the longer side of the world aims at
const double MIN_SCALE = 1.0;      // pixels per world unit
const double MAX_SCALE = 40.0;
const double MAX_WORLD_PIXELS = 4096.0;  // longest side of the drawn world; larger worlds shrink to fit
const double MIN_DOT_RADIUS = 2.5;       // pixels, so small dots stay visible

const double ISLAND_FILL[3] = {0.78, 0.72, 0.45};
const double UNREACHABLE[3] = {0.9, 0.0, 0.0};

void setColour(cairo_t* cr, const ColorSpec* c)
{
    cairo_set_source_rgba(cr, c->r(), c->g(), c->b(), 1.0);
}

// Takes an int because the legend keeps prop types in one field with its own negative marks. Null
// for an island, which setColour would dereference, so callers handle islands first.
const ColorSpec* colourOf(int type)
{
    return PropLook::colorOf(static_cast<PropType>(type));
}

// The size test comes first because the unsigned subtraction would wrap for a short string. Case
// counts: "map.PNG" does not end with ".png".
bool endsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

MapPainter::MapPainter(const LevelChecker& checked, cairo_t* cr, double scale)
    : checked(checked),
      cr(cr),
      scale(scale),
      width(checked.getLevel()->getWidth()),
      height(checked.getLevel()->getHeight())
{
}

bool MapPainter::write(const LevelChecker& checked, const std::string& title, const std::string& outPath,
                       std::string& error)
{
    Level* level = checked.getLevel();
    if (level == nullptr || checked.getReachability() == nullptr) {
        error = "the level cannot be read far enough to draw it";
        return false;
    }
    bool svg = endsWith(outPath, ".svg");
    if (!svg && !endsWith(outPath, ".png")) {
        error = "the map file must end in .png or .svg";
        return false;
    }
    double w = level->getWidth();
    double h = level->getHeight();
    // Written as a negation so that a NaN size is refused along with zero and negative ones.
    if (!(w > 0.0 && h > 0.0)) {
        std::ostringstream text;
        text << "the world is " << w << " x " << h << ": there is no area to draw";
        error = text.str();
        return false;
    }
    double side = std::max(w, h);
    // A longer side of 100 units gives 900 / 100 = 9 pixels per unit; 20 units would give 45, held
    // to 40; 5000 units would give 0.18, raised to 1 and then cut to 4096 / 5000 = 0.8192. The
    // pixel limit is applied last, so it wins over MIN_SCALE.
    double scale =
        std::min(std::clamp(TARGET_SIDE / std::max(side, 1.0), MIN_SCALE, MAX_SCALE), MAX_WORLD_PIXELS / side);
    double imageWidth = std::max(level->getWidth() * scale + 2 * MARGIN, MIN_IMAGE_WIDTH);
    double imageHeight = level->getHeight() * scale + 2 * MARGIN + TITLE_HEIGHT + LEGEND_HEIGHT;

    // The SVG surface writes to outPath itself, while the image surface stays in memory until it
    // is saved below. Its size is rounded up to whole pixels so that no edge is cut.
    cairo_surface_t* surface =
        svg ? cairo_svg_surface_create(outPath.c_str(), imageWidth, imageHeight)
            : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(imageWidth)),
                                         static_cast<int>(std::ceil(imageHeight)));
    // Neither creation returns null on failure: Cairo gives back an object in an error state on
    // which drawing does nothing, so the check after painting covers these steps too.
    cairo_t* cr = cairo_create(surface);
    MapPainter painter(checked, cr, scale);
    // The origin lands 24 + 40 = 64 pixels down, and a world 90 pixels wide in the 660-pixel
    // minimum starts at x = 285.
    cairo_translate(cr, (imageWidth - level->getWidth() * scale) / 2.0, MARGIN + TITLE_HEIGHT);
    painter.paint(title);
    // A context in error stops drawing silently; say so rather than write half a map.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (status == CAIRO_STATUS_SUCCESS) {
        status = cairo_surface_status(surface);
    }
    if (status == CAIRO_STATUS_SUCCESS && !svg) {
        status = cairo_surface_write_to_png(surface, outPath.c_str());
    }
    // Finishing makes the SVG surface write what it still holds, so a failed write may show only
    // in the status read afterwards. That status is taken only when nothing failed earlier, which
    // keeps the first error for the message.
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) {
        status = cairo_surface_status(surface);
    }
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot write the map: ") + cairo_status_to_string(status);
        return false;
    }
    return true;
}

// In a world 20 wide and 10 high at scale 40, the stored point (5, 8) lands at (15 * 40, 2 * 40) =
// (600, 80).
GridPoint MapPainter::toMap(double x, double y) const
{
    // The file's x is width minus the stored one; north (growing y) is up.
    return GridPoint{(width - x) * scale, (height - y) * scale};
}

void MapPainter::paint(const std::string& title)
{
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Brings back the translation set by write, on which all the drawing below relies.
    cairo_restore(cr);

    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15);
    cairo_move_to(cr, 0, -TITLE_HEIGHT + 4);
    cairo_show_text(cr, title.c_str());
    Level* level = checked.getLevel();
    std::ostringstream facts;
    facts << width << " x " << height << " units, " << level->getDots()->size() << " dots, "
          << level->getPowerups()->size() << " powerups, " << level->getNumNPCs() << " bots";
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    cairo_move_to(cr, 0, -TITLE_HEIGHT + 20);
    cairo_show_text(cr, facts.str().c_str());
    // Showing text leaves a current point behind, from which a later cairo_arc would draw a
    // joining line.
    cairo_new_path(cr);

    paintWorld();
    paintProps();
    paintCollectibles();
    paintDinos();
    paintLegend(height * scale + MARGIN);
}

void MapPainter::paintWorld()
{
    cairo_rectangle(cr, 0, 0, width * scale, height * scale);
    // The game's water over its floor, as seen from above.
    const ColorSpec sea = Config::OCEAN_WATER_COLOR->over(*Config::OCEAN_FLOOR_COLOR);
    setColour(cr, &sea);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    // The compass, in the title row: north is up.
    double x = width * scale - 8;
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, x, -20);
    cairo_line_to(cr, x, -36);
    cairo_stroke(cr);
    cairo_move_to(cr, x, -40);
    cairo_line_to(cr, x - 4, -32);
    cairo_line_to(cr, x + 4, -32);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_font_size(cr, 12);
    cairo_move_to(cr, x - 18, -22);
    cairo_show_text(cr, "N");
    cairo_new_path(cr);
}

// Draws islands as ellipses and the rest as rectangles. Each pass saves the Cairo state and must
// restore it on every way out, the continues included, or an island's scaling or a box's dashes
// would reach the next prop.
void MapPainter::paintProps()
{
    std::list<PropSpec*>* props = checked.getLevel()->getInitPropSpecs();
    if (props == nullptr) {
        return;
    }
    for (const PropSpec* prop : *props) {
        GridPoint c = toMap(prop->getXPos(), prop->getYPos());
        double hx = 0.0;
        double hy = 0.0;
        prop->halfExtents(false, hx, hy);
        cairo_new_path(cr);
        cairo_save(cr);
        if (prop->getType() == ISLAND) {
            // Cairo refuses a scale of 0: an island too thin to see is left out.
            if (!(std::abs(hx * scale) > 1e-9 && std::abs(hy * scale) > 1e-9)) {
                cairo_restore(cr);
                continue;
            }
            cairo_translate(cr, c.x, c.y);
            cairo_scale(cr, hx * scale, hy * scale);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            // Restored between path and stroke: the path keeps its ellipse, since Cairo stores
            // points already transformed, but the line width follows the matrix in force when
            // stroking and would come out stretched.
            cairo_restore(cr);
            cairo_set_source_rgb(cr, ISLAND_FILL[0], ISLAND_FILL[1], ISLAND_FILL[2]);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.45, 0.38, 0.2);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            continue;
        }
        if (prop->getType() == BOX) {
            // Drawn at its full sizes; the dashed line is how near a dinosaur may come.
            double w = prop->getXDim() * scale;
            double h = prop->getYDim() * scale;
            cairo_rectangle(cr, c.x - w / 2, c.y - h / 2, w, h);
            setColour(cr, Config::BOX_COLOR);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            double dashes[] = {3.0, 3.0};
            cairo_set_dash(cr, dashes, 2, 0);
            cairo_set_source_rgba(cr, 0.9, 0.9, 0.9, 0.6);
            cairo_rectangle(cr, c.x - hx * scale, c.y - hy * scale, 2 * hx * scale, 2 * hy * scale);
            cairo_stroke(cr);
            cairo_restore(cr);
            continue;
        }
        // Model props are sized by halfExtents; the footprint factor of PropLook is not applied
        // here.
        cairo_rectangle(cr, c.x - hx * scale, c.y - hy * scale, 2 * hx * scale, 2 * hy * scale);
        setColour(cr, colourOf(prop->getType()));
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.15, 0.1, 0.05);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void MapPainter::paintCollectibles()
{
    double dotRadius = std::max(Config::DOT_DIM * 2 * scale, MIN_DOT_RADIUS);
    for (const PropSpec* dot : *checked.getLevel()->getDots()) {
        GridPoint c = toMap(dot->getXPos(), dot->getYPos());
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, dotRadius, 0, 2 * M_PI);
        if (checked.isUnreachable(*dot)) {
            cairo_set_source_rgb(cr, UNREACHABLE[0], UNREACHABLE[1], UNREACHABLE[2]);
            cairo_fill(cr);
            markUnreachable(c, dotRadius * 2.2);
        } else {
            setColour(cr, Config::DOT_COLOR);
            cairo_fill(cr);
        }
    }
    for (const PropSpec* powerup : *checked.getLevel()->getPowerups()) {
        GridPoint c = toMap(powerup->getXPos(), powerup->getYPos());
        paintPowerup(c, powerup->getType());
        if (checked.isUnreachable(*powerup)) {
            // The size repeats the one in paintPowerup and must change with it: the diamond's
            // points reach 1.4 times that size, so a ring at 1.8 clears them. Unlike a dot, the
            // powerup keeps its own colour.
            markUnreachable(c, std::max(Config::POWERUP_DIM * scale, 5.0) * 1.8);
        }
    }
}

// Draws a diamond taller than wide: at the minimum r of 5 it is 10 by 14 pixels. It does not clear
// the path first, so a shape the caller left there would be filled and outlined too.
void MapPainter::paintPowerup(GridPoint at, int type)
{
    double r = std::max(Config::POWERUP_DIM * scale, 5.0);
    cairo_move_to(cr, at.x, at.y - r * 1.4);
    cairo_line_to(cr, at.x + r, at.y);
    cairo_line_to(cr, at.x, at.y + r * 1.4);
    cairo_line_to(cr, at.x - r, at.y);
    cairo_close_path(cr);
    setColour(cr, colourOf(type));
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void MapPainter::markUnreachable(GridPoint at, double radius)
{
    cairo_set_source_rgb(cr, UNREACHABLE[0], UNREACHABLE[1], UNREACHABLE[2]);
    cairo_set_line_width(cr, 2);
    cairo_new_path(cr);
    cairo_arc(cr, at.x, at.y, radius, 0, 2 * M_PI);
    cairo_stroke(cr);
}

// The player comes last so that it stays on top of any bot it overlaps. The level must have a
// player state, which is used without a test.
void MapPainter::paintDinos()
{
    Level* level = checked.getLevel();
    for (int i = 0; i < level->getNumNPCs(); ++i) {
        Orientation* o = level->getInitNPCState(i)->getOrientation();
        paintDino(o->getX(), o->getY(), o->getAngle(), false);
    }
    Orientation* p = level->getInitPCState()->getOrientation();
    paintDino(p->getX(), p->getY(), p->getAngle(), true);
}

// Angles are in radians: 0 gives the direction (-1, 0), an arrow to the left, and pi / 2 gives (0,
// -1), up the map. The signs must match the mirroring in toMap.
void MapPainter::paintDino(double x, double y, double angle, bool isPlayer)
{
    // A heading a moves along (cos a, sin a) in stored x: on the map x is
    // mirrored and y points down.
    paintDinoAt(toMap(x, y), std::max(Config::DINO_RADIUS * scale, 6.0), -std::cos(angle), -std::sin(angle), isPlayer);
}

// (dx, dy) must have length 1, because it sets the arrow's length as well as its direction.
void MapPainter::paintDinoAt(GridPoint c, double r, double dx, double dy, bool isPlayer)
{
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
    setColour(cr, isPlayer ? Config::PLAYER_BODY_COLOR : Config::BOT_BODY_COLOR);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    double tipX = c.x + dx * r * 2.2;
    double tipY = c.y + dy * r * 2.2;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, c.x, c.y);
    cairo_line_to(cr, c.x + dx * r * 1.6, c.y + dy * r * 1.6);
    cairo_stroke(cr);
    // With r = 10 and direction (1, 0), the tip is 22 pixels right of the centre, the head's base
    // at 14 and its corners 4.8 to either side. The shaft ends at 16, inside the head, so no gap
    // shows.
    double head = r * 0.8;
    cairo_move_to(cr, tipX, tipY);
    cairo_line_to(cr, tipX - dx * head - dy * head * 0.6, tipY - dy * head + dx * head * 0.6);
    cairo_line_to(cr, tipX - dx * head + dy * head * 0.6, tipY - dy * head - dx * head * 0.6);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void MapPainter::paintLegend(double top)
{
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    double y = top + 4;
    double x = 0;
    // Each symbol sits in a slot of `symbol` pixels, its label after it.
    auto label = [&](const char* text, double symbol) {
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_new_path(cr);
        cairo_move_to(cr, x + symbol, y + 4);
        cairo_show_text(cr, text);
        cairo_text_extents_t extents;
        // The advance is how far the text moves the pen: a label advancing 40 pixels after a
        // 20-pixel symbol moves x on by 20 + 40 + 16 = 76.
        cairo_text_extents(cr, text, &extents);
        cairo_new_path(cr);
        x += symbol + extents.x_advance + 16;
    };
    // Marks and prop types share one field, so a new mark must not equal a PropType value.
    struct Entry {
        int kind;  // -1 player, -2 bot, -3 dot, -4 unreachable, else a powerup type
        const char* text;
    };
    const Entry entries[] = {
        {-1, "player"},         {-2, "bot"},        {-3, "dot"}, {SPEED_POWERUP, "speed"}, {FREEZE_POWERUP, "freeze"},
        {FEAR_POWERUP, "fear"}, {-4, "unreachable"}};
    for (const Entry& e : entries) {
        GridPoint at{x + 8, y};
        double symbol = 20;
        cairo_new_path(cr);
        if (e.kind == -1 || e.kind == -2) {
            // With radius 6 the body starts at x and the arrow's tip reaches 6 + 13.2 = 19.2,
            // hence the wider slot of 28.
            at.x = x + 6;
            paintDinoAt(at, 6.0, 1.0, 0.0, e.kind == -1);
            symbol = 28;
        } else if (e.kind == -3) {
            cairo_arc(cr, at.x, at.y, MIN_DOT_RADIUS + 0.5, 0, 2 * M_PI);
            setColour(cr, Config::DOT_COLOR);
            cairo_fill(cr);
        } else if (e.kind == -4) {
            cairo_arc(cr, at.x, at.y, MIN_DOT_RADIUS + 0.5, 0, 2 * M_PI);
            cairo_set_source_rgb(cr, UNREACHABLE[0], UNREACHABLE[1], UNREACHABLE[2]);
            cairo_fill(cr);
            markUnreachable(at, 7);
        } else {
            paintPowerup(at, e.kind);
        }
        label(e.text, symbol);
    }

    // The second row: what stands in the water.
    y += 22;
    x = 0;
    const Entry props[] = {{ISLAND, "island"},
                           {BOX, "box (dashed: how near a dinosaur comes)"},
                           {TORCH, "torch"},
                           {THRONE, "throne"},
                           {TROPHY, "trophy"}};
    for (const Entry& e : props) {
        cairo_new_path(cr);
        if (e.kind == ISLAND) {
            cairo_save(cr);
            cairo_translate(cr, x + 9, y);
            cairo_scale(cr, 9, 6);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_set_source_rgb(cr, ISLAND_FILL[0], ISLAND_FILL[1], ISLAND_FILL[2]);
        } else {
            cairo_rectangle(cr, x + 3, y - 5, 12, 10);
            setColour(cr, colourOf(e.kind));
        }
        // Both branches leave a path and a fill colour for this shared fill and outline; the
        // island has undone its scaling by now, so its outline stays even.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        label(e.text, 24);
    }
}
