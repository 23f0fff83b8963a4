/*
 * Switches the shortcuts together, and looks up the current ones through DrawContext.
 */
#include "scene/DrawShortcuts.h"

#include "scene/DrawContext.h"

void DrawShortcuts::setAll(bool on)
{
    skipHidden = on;
    skipOccluded = on;
    compiledShapes = on;
    cullBackFaces = on;
    opaqueUnblended = on;
    sharedState = on;
    // Default construction leaves this one off, so all(true) differs from a fresh DrawShortcuts.
    detailBySize = on;
}

DrawShortcuts DrawShortcuts::all(bool on)
{
    DrawShortcuts shortcuts;
    shortcuts.setAll(on);
    return shortcuts;
}

const DrawShortcuts& DrawShortcuts::current()
{
    return DrawContext::shortcuts();
}
