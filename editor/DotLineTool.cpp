/*
 * Turns a mouse drag into a DOT_LINE entry: the press fixes one end on the grid, drag moves the
 * other, sketch shows the dots meanwhile, and release has the session place them.
 */
#include "editor/DotLineTool.h"

#include <cmath>

#include "editor/EditSession.h"
#include "editor/EditorController.h"

DotLineTool::DotLineTool(EditorController& editor, double x, double y, bool wholeGrid)
    : wholeGrid(wholeGrid),
      fromX(editor.onGrid(x)),
      fromY(editor.onGrid(y)),
      toX(fromX),
      toY(fromY)
{
}

void DotLineTool::drag(EditorController& editor, double x, double y)
{
    toX = editor.onGrid(x);
    toY = editor.onGrid(y);
    if (wholeGrid) {
        return;
    }
    // 3 across and 2 up keeps the row, and so does a tie.
    if (std::abs(toX - fromX) >= std::abs(toY - fromY)) {
        toY = fromY;
    } else {
        toX = fromX;
    }
}

void DotLineTool::release(EditorController& editor)
{
    // Asked before placing, since the new entry moves the place for the next.
    int at = editor.nextEntryLine();
    std::string refused = editor.edit().placeDotLine(fromX, fromY, toX, toY);
    if (refused.empty()) {
        editor.selectOnly(at);
    }
    editor.changed(refused);
}

void DotLineTool::sketch(const EditorController& editor, Sketch& out) const
{
    // The preview is in the world's coordinates; the sketch in the file's.
    double w = editor.getSession().getWidth();
    for (const auto& dot : editor.getSession().dotLinePreview(fromX, fromY, toX, toY)) {
        out.dots.emplace_back(w - dot.first, dot.second);
    }
}
