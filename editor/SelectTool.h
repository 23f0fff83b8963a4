#pragma once

#include "editor/EditorTool.h"

// A rubber band: every entry whose middle it covers is selected on release.
class SelectTool : public EditorTool {
public:
    SelectTool(double x, double y);
    void drag(EditorController& editor, double x, double y) override;
    void release(EditorController& editor) override;
    void sketch(const EditorController& editor, Sketch& out) const override;

private:
    double fromX = 0.0;
    double fromY = 0.0;
    double toX = 0.0;
    double toY = 0.0;
};
