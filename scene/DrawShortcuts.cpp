/*
 * Holds the program-wide drawing switches, which all start on; setAll overwrites all six, so
 * single settings made before it are lost.
 */
#include "scene/DrawShortcuts.h"

bool DrawShortcuts::skipHidden = true;
bool DrawShortcuts::skipOccluded = true;
bool DrawShortcuts::compiledShapes = true;
bool DrawShortcuts::cullBackFaces = true;
bool DrawShortcuts::opaqueUnblended = true;
bool DrawShortcuts::sharedState = true;

void DrawShortcuts::setAll(bool on)
{
    skipHidden = on;
    skipOccluded = on;
    compiledShapes = on;
    cullBackFaces = on;
    opaqueUnblended = on;
    sharedState = on;
}
