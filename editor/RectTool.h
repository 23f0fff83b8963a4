#pragma once

#include "editor/EditorTool.h"

struct EntryKind;

// Draws an island or a box over the rectangle dragged; released where it
// was pressed, the prop gets its usual size.
class RectTool : public EditorTool {
public:
    RectTool(EditorController& editor, const EntryKind& kind, double x, double y);
    void drag(EditorController& editor, double x, double y) override;
    void release(EditorController& editor) override;
    void sketch(const EditorController& editor, Sketch& out) const override;

private:
    const EntryKind& kind;
    double fromX = 0.0;
    double fromY = 0.0;
    double toX = 0.0;
    double toY = 0.0;
};
