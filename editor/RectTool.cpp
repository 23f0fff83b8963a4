/*
 * Keeps the press and the latest pointer position, both put on the grid, and places the entry only
 * on release. Until then sketch shows the same two corners.
 */
#include "editor/RectTool.h"

#include "editor/EditSession.h"
#include "editor/EditorController.h"

RectTool::RectTool(EditorController& editor, const EntryKind& kind, double x, double y)
    : kind(kind),
      fromX(editor.onGrid(x)),
      fromY(editor.onGrid(y)),
      toX(fromX),
      toY(fromY)
{
}

void RectTool::drag(EditorController& editor, double x, double y)
{
    toX = editor.onGrid(x);
    toY = editor.onGrid(y);
}

void RectTool::release(EditorController& editor)
{
    int at = editor.nextEntryLine();
    // Compared after the grid is applied, so a small drag that lands on the same point counts as a
    // click.
    std::string refused = toX == fromX && toY == fromY ? editor.edit().place(kind, fromX, fromY)
                                                       : editor.edit().placeRect(kind, fromX, fromY, toX, toY);
    if (refused.empty()) {
        editor.selectOnly(at);
    }
    editor.changed(refused);
}

void RectTool::sketch(const EditorController&, Sketch& out) const
{
    out.setBox(fromX, fromY, toX, toY);
}
