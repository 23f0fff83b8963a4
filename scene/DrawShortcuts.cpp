#include "scene/DrawShortcuts.h"

bool DrawShortcuts::skipHidden = true;
bool DrawShortcuts::compiledShapes = true;
bool DrawShortcuts::cullBackFaces = true;
bool DrawShortcuts::opaqueUnblended = true;

void DrawShortcuts::setAll(bool on)
{
    skipHidden = on;
    compiledShapes = on;
    cullBackFaces = on;
    opaqueUnblended = on;
}
