#pragma once

#include <utility>
#include <vector>

class EditorController;

// One gesture of the mouse on the map, from the press that chose the tool to
// the release, in the file's coordinates (x as the file writes it). The
// press is the tool's constructor; the controller owns the tool meanwhile.
class EditorTool {
public:
    // What the map shows of the gesture under way, in the file's coordinates.
    struct Sketch {
        std::vector<std::pair<double, double>> dots;
        bool box = false;
        double x1 = 0.0;
        double y1 = 0.0;
        double x2 = 0.0;
        double y2 = 0.0;

        void setBox(double fromX, double fromY, double toX, double toY)
        {
            box = true;
            x1 = fromX;
            y1 = fromY;
            x2 = toX;
            y2 = toY;
        }
    };

    EditorTool() = default;
    virtual ~EditorTool() = default;
    EditorTool(const EditorTool&) = delete;
    EditorTool& operator=(const EditorTool&) = delete;

    virtual void drag(EditorController& editor, double x, double y) = 0;
    virtual void release(EditorController& editor) = 0;
    virtual void sketch(const EditorController& editor, Sketch& out) const;
};
