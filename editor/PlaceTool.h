#pragma once

#include "editor/EditorTool.h"

struct EntryKind;

// Places a dinosaur, a dot or a powerup where it is pressed (on the grid
// while it shows) and selects it.
class PlaceTool : public EditorTool {
public:
    PlaceTool(EditorController& editor, const EntryKind& kind, double x, double y);
    void drag(EditorController& editor, double x, double y) override;
    void release(EditorController& editor) override;
};
