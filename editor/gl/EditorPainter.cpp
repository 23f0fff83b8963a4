/*
 * Draws the editor's marks, sketch and text with immediate-mode OpenGL. Marks on the map go
 * through rectangle, ring and disc, which put the world's x and y into GL's x and z at one fixed
 * height, so a top view's projection must be set beforehand. The strip, panel, corner label and
 * question are laid out in window pixels with y growing downward, and need beginPixels first.
 * Nothing is kept between calls: drawPanel hands back the pixel rows of its findings, so that the
 * caller can match clicks to lines.
 */
#include "editor/gl/EditorPainter.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "editor/Commands.h"
#include "editor/EditSession.h"
#include "editor/EntryKind.h"
#include "editor/TopView.h"
#include "editor/Verdict.h"

namespace {

void* const FONT = GLUT_BITMAP_8_BY_13;
// The advance of one letter of FONT. Box widths and the panel's wrapping are counted from it, so
// it must change together with the font.
const int CHAR_WIDTH = 8;
const int LINE_HEIGHT = 15;
// World marks lie above everything the scene draws.
const double MARK_HEIGHT = 50.0;

// (x, y) is the left end of the baseline, so letters rise above y. The raster position takes the
// colour current at that moment, so glColor must come before the call. If the position falls
// outside the view, GL draws none of the string.
void text(int x, int y, const std::string& s)
{
    glRasterPos2i(x, y);
    glutBitmapString(FONT, reinterpret_cast<const unsigned char*>(s.c_str()));
}

// The corners go round the edge in order, so the same four serve both the filled quad and the
// outline.
void rectangle(double x0, double y0, double x1, double y1, bool filled)
{
    glBegin(filled ? GL_QUADS : GL_LINE_LOOP);
    glVertex3d(x0, MARK_HEIGHT, y0);
    glVertex3d(x1, MARK_HEIGHT, y0);
    glVertex3d(x1, MARK_HEIGHT, y1);
    glVertex3d(x0, MARK_HEIGHT, y1);
    glEnd();
}

void disc(double x, double y, double r)
{
    glBegin(GL_TRIANGLE_FAN);
    glVertex3d(x, MARK_HEIGHT, y);
    // 25 rim points make 24 slices: the last repeats the first, because a fan does not close
    // itself as the line loop in ring does.
    for (int i = 0; i <= 24; ++i) {
        double a = i * 2.0 * M_PI / 24;
        glVertex3d(x + r * std::cos(a), MARK_HEIGHT, y + r * std::sin(a));
    }
    glEnd();
}

void ring(double x, double y, double r)
{
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 24; ++i) {
        double a = i * 2.0 * M_PI / 24;
        glVertex3d(x + r * std::cos(a), MARK_HEIGHT, y + r * std::sin(a));
    }
    glEnd();
}

// The sketch's colour of a kind of entry.
void sketchColour(const Placed& p)
{
    struct Colour {
        const char* keyword;
        float r, g, b;
    };
    static const Colour COLOURS[] = {
        {"ISLAND", 0.85f, 0.75f, 0.45f},
        {"BOX", 0.55f, 0.55f, 0.6f},
        {"TORCH", 0.95f, 0.5f, 0.1f},
        {"THRONE", 0.6f, 0.3f, 0.7f},
        {"TROPHY", 0.95f, 0.85f, 0.2f},
        {"FEAR_POWERUP", 0.9f, 0.1f, 0.1f},
        {"FREEZE_POWERUP", 0.3f, 0.8f, 1.0f},
        {"SPEED_POWERUP", 0.2f, 0.9f, 0.3f},
        {"PLAYER_STARTING_ORIENTATION", 0.2f, 0.8f, 0.2f},
        {"NPC_STARTING_ORIENTATION", 0.8f, 0.4f, 0.8f},
    };
    for (const Colour& c : COLOURS) {
        if (p.keyword == c.keyword) {
            glColor4f(c.r, c.g, c.b, 1.0f);
            return;
        }
    }
    // Any keyword the table lacks comes out pale yellow.
    glColor4f(1.0f, 1.0f, 0.85f, 1.0f);
}

// With the depth test off, marks cover each other purely in the order they are drawn. No blend
// function is set here, so the one already in force applies to colours with an alpha below 1.
void plainState()
{
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
}

}  // namespace

void EditorPainter::drawMarks(const EditSession& session, const Verdict& verdict, const TopView& view, bool grid,
                              double gridStep, int selectedLine)
{
    plainState();
    double w = session.getWidth();
    double h = session.getHeight();
    double pixel = 1.0 / view.getScale();
    // Lines closer than 6 pixels would run together, so a step of 0.5 shows only from a scale of
    // 12 up. A world without width or height gets no grid.
    if (grid && gridStep * view.getScale() >= 6.0 && w > 0.0 && h > 0.0) {
        glColor4f(1.0f, 1.0f, 1.0f, 0.18f);
        glBegin(GL_LINES);
        // Grid lines at the file's coordinates: x counted from the far edge.
        for (int i = 0; i * gridStep <= w + 1e-9; ++i) {
            const double fx = i * gridStep;
            glVertex3d(w - fx, MARK_HEIGHT, 0.0);
            glVertex3d(w - fx, MARK_HEIGHT, h);
        }
        for (int j = 0; j * gridStep <= h + 1e-9; ++j) {
            const double y = j * gridStep;
            glVertex3d(0.0, MARK_HEIGHT, y);
            glVertex3d(w, MARK_HEIGHT, y);
        }
        glEnd();
    }
    glColor4f(1.0f, 1.0f, 1.0f, 0.8f);
    rectangle(0.0, 0.0, w, h, false);
    // Boxes reach at least 4 pixels to each side of the middle, however small the entry: 0.2 units
    // at a scale of 20.
    double least = 4.0 * pixel;
    for (const Placed& p : session.getPlaced()) {
        double hx = std::max(p.halfX, least);
        double hy = std::max(p.halfY, least);
        if (p.line == selectedLine) {
            glLineWidth(2.0f);
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            // Two pixels further out than the box of a finding, so both can be seen on the same
            // entry.
            rectangle(p.x - hx - 2 * pixel, p.y - hy - 2 * pixel, p.x + hx + 2 * pixel, p.y + hy + 2 * pixel, false);
            glLineWidth(1.0f);
        }
        if (verdict.flags(p.line)) {
            glColor4f(1.0f, 0.6f, 0.0f, 1.0f);
            rectangle(p.x - hx, p.y - hy, p.x + hx, p.y + hy, false);
        }
    }
    // What the player cannot reach: a magenta ring, large enough to see at
    // any zoom and unlike any powerup (the fear powerup is a red ball).
    glColor4f(1.0f, 0.0f, 1.0f, 1.0f);
    glLineWidth(2.0f);
    for (const Verdict::Mark& mark : verdict.unreachable) {
        // At a scale of 20 the 7 pixels win with 0.35 units; from about 23.4 up the ring keeps its
        // 0.3 units and grows with the zoom.
        ring(mark.x, mark.y, std::max(0.3, 7.0 * pixel));
    }
    // The line width is GL state that outlasts the call, so it goes back to 1 for whatever is
    // drawn next.
    glLineWidth(1.0f);
}

void EditorPainter::drawSketch(const EditSession& session, const TopView& view)
{
    plainState();
    // Each colour of the sketch has alpha 1, so it needs no blending; it is switched on again at
    // the end.
    glDisable(GL_BLEND);
    // Half the least size: a tiny box is still 3 pixels across, and a disc, with three times this
    // as its radius, 9.
    double least = 1.5 / view.getScale();
    glColor4f(0.1f, 0.3f, 0.55f, 1.0f);
    rectangle(0.0, 0.0, session.getWidth(), session.getHeight(), true);
    for (const Placed& p : session.getPlaced()) {
        sketchColour(p);
        if (p.prop || p.collectible) {
            double hx = std::max(p.halfX, least);
            double hy = std::max(p.halfY, least);
            rectangle(p.x - hx, p.y - hy, p.x + hx, p.y + hy, true);
        } else {
            // Neither prop nor collectible: a disc sized by halfX alone.
            disc(p.x, p.y, std::max(p.halfX, 3.0 * least));
        }
    }
    glEnable(GL_BLEND);
}

void EditorPainter::drawDots(const std::vector<std::pair<double, double>>& dots, const TopView& view)
{
    plainState();
    glColor4f(1.0f, 1.0f, 0.3f, 1.0f);
    // Half the side of the square that stands for a dot. At a scale of 20 it is 3 pixels, or 0.15
    // units; above 50 the fixed 0.06 wins.
    double r = std::max(0.06, 3.0 / view.getScale());
    for (const auto& dot : dots) {
        rectangle(dot.first - r, dot.second - r, dot.first + r, dot.second + r, true);
    }
}

void EditorPainter::drawSelected(const EditSession& session, const TopView& view, int line)
{
    plainState();
    double pixel = 1.0 / view.getScale();
    double least = 3.0 * pixel;
    glLineWidth(2.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The loop goes on after a match, so every entry placed by this line gets an outline.
    for (const Placed& p : session.getPlaced()) {
        if (p.line == line) {
            double hx = std::max(p.halfX, least);
            double hy = std::max(p.halfY, least);
            rectangle(p.x - hx - 2 * pixel, p.y - hy - 2 * pixel, p.x + hx + 2 * pixel, p.y + hy + 2 * pixel, false);
        }
    }
    glLineWidth(1.0f);
}

// Mirroring x needs a line of constant x, halfway along the width. The middle is the same counted
// from either edge, so the file's mirrored x makes no difference here.
void EditorPainter::drawMirrorLines(const EditSession& session, bool acrossX, bool acrossY)
{
    plainState();
    glColor4f(0.3f, 1.0f, 1.0f, 0.8f);
    double w = session.getWidth();
    double h = session.getHeight();
    glBegin(GL_LINES);
    if (acrossX) {
        glVertex3d(w / 2.0, MARK_HEIGHT, 0.0);
        glVertex3d(w / 2.0, MARK_HEIGHT, h);
    }
    if (acrossY) {
        glVertex3d(0.0, MARK_HEIGHT, h / 2.0);
        glVertex3d(w, MARK_HEIGHT, h / 2.0);
    }
    glEnd();
}

void EditorPainter::drawBox(double x1, double y1, double x2, double y2)
{
    plainState();
    glColor4f(1.0f, 1.0f, 0.3f, 1.0f);
    glLineWidth(2.0f);
    // The corners may come in any order: a drag can go either way, and turning the file's x into
    // the world's swaps left and right.
    rectangle(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), false);
    glLineWidth(1.0f);
}

// Replaces both matrices without saving them, so anything in world units must be drawn before this
// or set its projection again.
void EditorPainter::beginPixels(const TopView& view)
{
    plainState();
    glViewport(0, 0, view.getWindowWidth(), view.getWindowHeight());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is the window's height and top is 0, so y counts down from the top edge, as mouse
    // positions do. That lets drawPanel's rows be compared directly with clicks.
    glOrtho(0.0, view.getWindowWidth(), view.getWindowHeight(), 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void EditorPainter::drawStrip(const TopView& view, const EntryKind* chosen)
{
    int top = view.getWindowHeight() - TopView::STRIP_HEIGHT;
    glColor4f(0.12f, 0.12f, 0.16f, 1.0f);
    glRecti(0, top, view.getWindowWidth(), view.getWindowHeight());
    int x = 6;
    for (const EntryKind& kind : EntryKind::all()) {
        // A kind with key 0 has no key to show and takes no room in the strip.
        if (kind.key == 0) {
            continue;
        }
        std::string label = std::string(1, kind.key) + " " + kind.label;
        // A label of 6 characters takes 6 * 8 + 12 = 60 pixels, the last 12 being the gap before
        // the next.
        int width = static_cast<int>(label.size()) * CHAR_WIDTH + 12;
        // Compared by address, so chosen must point at an entry of EntryKind::all() itself; a copy
        // would never light up.
        if (&kind == chosen) {
            glColor4f(0.95f, 0.8f, 0.2f, 1.0f);
            glRecti(x - 4, top + 8, x + width - 8, top + TopView::STRIP_HEIGHT - 8);
            glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        } else {
            glColor4f(0.9f, 0.9f, 0.9f, 1.0f);
        }
        text(x, top + 25, label);
        x += width;
    }
}

// Everything is stacked from the top by one running y, the baseline of the next row, so a longer
// title, selection or set of notes pushes the findings down and leaves room for fewer. Needs
// beginPixels first.
std::vector<EditorPainter::Row> EditorPainter::drawPanel(const TopView& view, const Panel& panel,
                                                         const Verdict& verdict)
{
    int left = view.getWindowWidth() - TopView::PANEL_WIDTH;
    int bottom = view.getWindowHeight() - TopView::STRIP_HEIGHT;
    // (340 - 16) / 8 gives 40 characters to a row, with 8 pixels of margin on each side.
    std::size_t columns = static_cast<std::size_t>((TopView::PANEL_WIDTH - 16) / CHAR_WIDTH);
    glColor4f(0.08f, 0.09f, 0.12f, 1.0f);
    glRecti(left, 0, view.getWindowWidth(), bottom);
    int x = left + 8;
    int y = 18;
    // Wraps and draws in the current colour. y moves on even for rows too low to be drawn, so text
    // never spills into the strip and later tests of y still see that the panel is full.
    auto say = [&](const std::string& s) {
        for (const std::string& part : wrap(s, columns)) {
            if (y < bottom - 4) {
                text(x, y, part);
            }
            y += LINE_HEIGHT;
        }
    };
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    say(panel.title);
    y += 4;
    glColor4f(0.7f, 0.85f, 1.0f, 1.0f);
    if (panel.selectedLine != 0) {
        say("line " + std::to_string(panel.selectedLine) + ":");
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        say(panel.selectedText);
        if (panel.typing) {
            glColor4f(0.7f, 0.85f, 1.0f, 1.0f);
            say("type " + panel.argumentNames + ", Enter sets, Esc cancels:");
            glColor4f(0.95f, 0.8f, 0.2f, 1.0f);
            say("> " + panel.typed + "_");
        } else {
            glColor4f(0.7f, 0.85f, 1.0f, 1.0f);
            say("Enter: type its numbers");
        }
    } else {
        say("nothing selected");
    }
    if (!panel.prompt.empty()) {
        y += 4;
        glColor4f(0.7f, 0.85f, 1.0f, 1.0f);
        say(panel.prompt);
        glColor4f(0.95f, 0.8f, 0.2f, 1.0f);
        say("> " + panel.typed + "_");
    }
    y += 4;
    glColor4f(0.85f, 0.85f, 0.85f, 1.0f);
    for (const std::string& note : panel.notes) {
        say(note);
    }
    y += 4;
    std::size_t errors = 0;
    for (const Problem& p : verdict.problems) {
        errors += p.severity == Problem::ERROR ? 1 : 0;
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (verdict.problems.empty()) {
        glColor4f(0.5f, 1.0f, 0.5f, 1.0f);
        say("checker: no problems");
    } else {
        std::size_t warnings = verdict.problems.size() - errors;
        say("checker: " + std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") + std::to_string(warnings) +
            (warnings == 1 ? " warning" : " warnings") + " (click to select)");
    }
    glColor4f(0.85f, 0.85f, 0.85f, 1.0f);
    say("marks: white box selected, orange box a line with a finding, magenta ring out of the player's reach, "
        "yellow dots the line being drawn");
    // Errors first: they stop the game, the warnings do not.
    std::vector<const Problem*> ordered;
    for (const Problem& p : verdict.problems) {
        ordered.push_back(&p);
    }
    // Pointers are sorted because the verdict is const, and the sort is stable so that errors, and
    // likewise warnings, keep the checker's order among themselves.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Problem* a, const Problem* b) {
        return (a->severity == Problem::ERROR) > (b->severity == Problem::ERROR);
    });
    // A new verdict may hold fewer findings than were scrolled past; the limit keeps the index and
    // the count below within the list.
    std::size_t first = std::min(panel.scroll, ordered.size());
    if (first > 0) {
        glColor4f(0.7f, 0.7f, 0.7f, 1.0f);
        say(std::to_string(first) + " above (Page Up or the wheel here)");
    }
    std::vector<Row> rows;
    for (std::size_t i = first; i < ordered.size(); ++i) {
        const Problem& p = *ordered[i];
        // Keeps the last row for the count of what is left. The final finding is tried even there,
        // since a count would need a row as well.
        if (y + 2 * LINE_HEIGHT >= bottom && i + 1 < ordered.size()) {
            glColor4f(0.7f, 0.7f, 0.7f, 1.0f);
            say(std::to_string(ordered.size() - i) + " more (Page Down or the wheel here)");
            break;
        }
        if (p.severity == Problem::ERROR) {
            glColor4f(1.0f, 0.45f, 0.45f, 1.0f);
        } else {
            glColor4f(1.0f, 0.75f, 0.3f, 1.0f);
        }
        Row row;
        // Letters rise above the baseline, so a row starts 12 pixels over it. With y at 100, a
        // message of one row covers 88 to 103 and one of two rows 88 to 118, because say has moved
        // y before bottom is taken; neighbours meet without a gap.
        row.top = y - LINE_HEIGHT + 3;
        row.line = p.line;
        say((p.line > 0 ? std::to_string(p.line) + ": " : std::string()) + p.reason);
        row.bottom = y - LINE_HEIGHT + 3;
        rows.push_back(row);
    }
    return rows;
}

// The label is one row, never wrapped, on a backing with 6 pixels to spare at each end: 8
// characters make it 76 wide. Needs beginPixels first.
void EditorPainter::drawCorner(const std::string& s)
{
    glColor4f(0.0f, 0.0f, 0.0f, 0.55f);
    glRecti(0, 0, static_cast<int>(s.size()) * CHAR_WIDTH + 12, LINE_HEIGHT + 8);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    text(6, LINE_HEIGHT, s);
}

void EditorPainter::drawQuestion(const TopView& view, const std::vector<std::string>& lines)
{
    std::size_t longest = 0;
    for (const std::string& line : lines) {
        longest = std::max(longest, line.size());
    }
    int w = static_cast<int>(longest) * CHAR_WIDTH + 32;
    int h = static_cast<int>(lines.size()) * LINE_HEIGHT + 24;
    // Centred on the map rather than the window. A box too large for it starts at 0, so that its
    // beginning stays in sight.
    int x = std::max(0, (view.mapWidth() - w) / 2);
    int y = std::max(0, (view.mapHeight() - h) / 2);
    glColor4f(0.1f, 0.1f, 0.15f, 0.95f);
    glRecti(x, y, x + w, y + h);
    glColor4f(0.95f, 0.8f, 0.2f, 1.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2i(x, y);
    glVertex2i(x + w, y);
    glVertex2i(x + w, y + h);
    glVertex2i(x, y + h);
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The first baseline lies 24 pixels down: 12 of margin and 12 for the height of the letters.
    int row = y + 12 + LINE_HEIGHT - 3;
    for (const std::string& line : lines) {
        text(x + 16, row, line);
        row += LINE_HEIGHT;
    }
}

// The 24 is the margin drawQuestion adds to its rows: a window 700 high holds (700 - 24) / 15 =
// 45. The lower limit of 1 is applied before the cast, where a negative number would turn into a
// huge one.
std::size_t EditorPainter::rowsThatFit(const TopView& view)
{
    return static_cast<std::size_t>(std::max(1, (view.getWindowHeight() - 24) / LINE_HEIGHT));
}

std::vector<std::string> EditorPainter::wrap(const std::string& s, std::size_t columns)
{
    return Commands::wrap(s, columns);
}
