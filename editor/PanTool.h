#pragma once

#include "editor/EditorTool.h"

// Pans: the point grabbed stays under the pointer.
class PanTool : public EditorTool {
public:
    PanTool(double x, double y);
    void drag(EditorController& editor, double x, double y) override;
    void release(EditorController& editor) override;

private:
    double grabX = 0.0;
    double grabY = 0.0;
};
