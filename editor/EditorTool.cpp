/*
 * Lets a tool with nothing to draw leave the sketch as it was.
 */
#include "editor/EditorTool.h"

void EditorTool::sketch(const EditorController&, Sketch&) const {}
