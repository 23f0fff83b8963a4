#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class EditSession;
class TopView;
struct EntryKind;
struct Verdict;

// Draws the editor's own marks and panels over the scene: the grid, the
// world's edge, the verdict's marks, the palette strip, the panel of text and
// a question. Lighting, depth test and texturing are off while it draws; the
// frame starts the game's state again.
class EditorPainter {
public:
    // One row of the panel that a click selects: its pixel rows and its line.
    struct Row {
        int top = 0;
        int bottom = 0;
        int line = 0;
    };
    // What the panel shows besides the verdict.
    struct Panel {
        std::string title;
        int selectedLine = 0;
        std::string selectedText;
        std::vector<std::string> notes;
        // The number panel: the arguments' names and what is typed so far,
        // while the author types.
        bool typing = false;
        std::string argumentNames;
        std::string typed;
        // A name being typed (Save As, Open, New): what is asked, or "".
        std::string prompt;
        // How many findings the list scrolled past.
        std::size_t scroll = 0;
    };

    EditorPainter() = delete;

    // Marks in world units under the top view's projection.
    static void drawMarks(const EditSession& session, const Verdict& verdict, const TopView& view, bool grid,
                          double gridStep, int selectedLine);
    // The world's middle lines that symmetry mirrors across.
    static void drawMirrorLines(const EditSession& session, bool acrossX, bool acrossY);
    // The outline of a prop being drawn, between two world corners.
    static void drawBox(double x1, double y1, double x2, double y2);
    // The selection's outline about what the line places.
    static void drawSelected(const EditSession& session, const TopView& view, int line);
    // The level in flat shapes, in place of the scene while the view or the
    // level moves: a frame of it costs little on any level.
    static void drawSketch(const EditSession& session, const TopView& view);
    // Dots at world points, as a dot line being drawn will hold them.
    static void drawDots(const std::vector<std::pair<double, double>>& dots, const TopView& view);

    // Pixel units over the whole window, from here on.
    static void beginPixels(const TopView& view);
    static void drawStrip(const TopView& view, const EntryKind* chosen);
    // Returns the rows of the verdict's messages, for clicks.
    static std::vector<Row> drawPanel(const TopView& view, const Panel& panel, const Verdict& verdict);
    static void drawCorner(const std::string& text);
    static void drawQuestion(const TopView& view, const std::vector<std::string>& lines);
    // How many lines of a question's box the window holds.
    static std::size_t rowsThatFit(const TopView& view);
    // Splits text into lines of at most `columns` characters, at blanks.
    static std::vector<std::string> wrap(const std::string& text, std::size_t columns);
};
