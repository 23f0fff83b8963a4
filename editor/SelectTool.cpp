/*
 * Stretches a band from the press to the pointer and, on release, selects the lines of the placed
 * things that stand inside it, edges included.
 */
#include "editor/SelectTool.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/EditSession.h"
#include "editor/EditorController.h"

SelectTool::SelectTool(double x, double y) : fromX(x), fromY(y), toX(x), toY(y) {}

void SelectTool::drag(EditorController&, double x, double y)
{
    toX = x;
    toY = y;
}

void SelectTool::release(EditorController& editor)
{
    // Placed entries stand in the world's coordinates, the band in the file's.
    double w = editor.getSession().getWidth();
    std::vector<int> lines;
    for (const Placed& p : editor.getSession().getPlaced()) {
        // In a world 40 wide, a thing at x 30 is at 10 in the file.
        double fx = w - p.x;
        // min and max let the band be drawn in any direction, and find keeps a line that placed
        // several things from being listed twice.
        if (fx >= std::min(fromX, toX) && fx <= std::max(fromX, toX) && p.y >= std::min(fromY, toY) &&
            p.y <= std::max(fromY, toY) && std::find(lines.begin(), lines.end(), p.line) == lines.end()) {
            lines.push_back(p.line);
        }
    }
    editor.selectSeveral(lines);
    editor.note(std::to_string(lines.size()) + " selected");
}

void SelectTool::sketch(const EditorController&, Sketch& out) const
{
    out.setBox(fromX, fromY, toX, toY);
}
