#pragma once

#include "editor/EditorTool.h"

// Draws a line of dots along the nearer axis from where it was pressed, or
// a whole grid of dots when asked at the press; what it shows while dragged
// is what the file will hold.
class DotLineTool : public EditorTool {
public:
    DotLineTool(EditorController& editor, double x, double y, bool wholeGrid);
    void drag(EditorController& editor, double x, double y) override;
    void release(EditorController& editor) override;
    void sketch(const EditorController& editor, Sketch& out) const override;

private:
    bool wholeGrid = false;
    double fromX = 0.0;
    double fromY = 0.0;
    double toX = 0.0;
    double toY = 0.0;
};
