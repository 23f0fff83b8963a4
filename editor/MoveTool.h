#pragma once

#include <vector>

#include "editor/EditorTool.h"

// Moves what it grabs: one entry, which follows the pointer as it goes (its
// mirror images too) and is one change in all; or several selected entries,
// moved together as one change when released.
class MoveTool : public EditorTool {
public:
    // One entry, grabbed on its line at (x, y).
    MoveTool(EditorController& editor, int line, double x, double y);
    // The several selected, grabbed at (x, y).
    MoveTool(EditorController& editor, std::vector<int> lines, double x, double y);
    void drag(EditorController& editor, double x, double y) override;
    void release(EditorController& editor) override;

private:
    std::vector<int> lines;
    // Where the grab began, and where one entry then stood in the file.
    double fromX = 0.0;
    double fromY = 0.0;
    double entryX = 0.0;
    double entryY = 0.0;
    double toX = 0.0;
    double toY = 0.0;
};
