/*
 * Places its entry in the constructor, so drag and release have nothing left to do.
 */
#include "editor/PlaceTool.h"

#include "editor/EditSession.h"
#include "editor/EditorController.h"

PlaceTool::PlaceTool(EditorController& editor, const EntryKind& kind, double x, double y)
{
    // Asked before place, so that it names the line the new entry takes.
    int at = editor.nextEntryLine();
    std::string refused = editor.edit().place(kind, editor.onGrid(x), editor.onGrid(y));
    if (refused.empty()) {
        editor.selectOnly(at);
    }
    editor.changed(refused);
}

void PlaceTool::drag(EditorController&, double, double) {}

void PlaceTool::release(EditorController&) {}
