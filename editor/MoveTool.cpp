/*
 * Moves entries in one of two ways, told apart by whether lines is empty. A single entry moves
 * through the session as the pointer does: beginDrag in the constructor, dragBy on each drag,
 * endDrag on release. For several, drag only records the end point, and release applies the whole
 * offset at once.
 */
#include "editor/MoveTool.h"

#include <utility>

#include "editor/EditSession.h"
#include "editor/EditorController.h"
#include "editor/EntryLine.h"

MoveTool::MoveTool(EditorController& editor, int line, double x, double y) : fromX(x), fromY(y)
{
    EntryLine entry;
    // A line that is no entry begins no drag.
    if (EntryLine::read(editor.getSession().getDocument().line(line), entry) && entry.numbers.size() >= 2) {
        entryX = entry.numbers[0];
        entryY = entry.numbers[1];
        editor.edit().beginDrag(line);
    }
}

MoveTool::MoveTool(EditorController& editor, std::vector<int> lines, double x, double y)
    : lines(std::move(lines)),
      fromX(editor.onGrid(x)),
      fromY(editor.onGrid(y)),
      toX(fromX),
      toY(fromY)
{
}

void MoveTool::drag(EditorController& editor, double x, double y)
{
    if (!lines.empty()) {
        toX = editor.onGrid(x);
        toY = editor.onGrid(y);
        return;
    }
    if (!editor.getSession().isDragging()) {
        return;
    }
    // The entry lands on the grid, wherever in it the grab began.
    double atX = editor.onGrid(entryX + (x - fromX));
    double atY = editor.onGrid(entryY + (y - fromY));
    // The offset is counted from where the entry first stood, not from the previous drag.
    editor.changed(editor.edit().dragBy(atX - entryX, atY - entryY));
}

void MoveTool::release(EditorController& editor)
{
    if (lines.empty()) {
        editor.edit().endDrag();
        return;
    }
    if (toX != fromX || toY != fromY) {
        editor.changed(editor.edit().moveSeveral(lines, toX - fromX, toY - fromY));
    }
}
