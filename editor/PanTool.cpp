/*
 * Shifts the view by the distance between the grabbed point and the pointer.
 */
#include "editor/PanTool.h"

#include "editor/EditSession.h"
#include "editor/EditorController.h"

PanTool::PanTool(double x, double y) : grabX(x), grabY(y) {}

void PanTool::drag(EditorController& editor, double x, double y)
{
    // The file's x runs from the world's far edge.
    double w = editor.getSession().getWidth();
    TopView& view = editor.getView();
    double grabPx = 0.0;
    double grabPy = 0.0;
    double atPx = 0.0;
    double atPy = 0.0;
    // Both points are converted before the view pans, so their difference is measured in one and
    // the same view.
    view.toWindow(w - grabX, grabY, grabPx, grabPy);
    view.toWindow(w - x, y, atPx, atPy);
    view.pan(atPx - grabPx, atPy - grabPy);
}

void PanTool::release(EditorController&) {}
