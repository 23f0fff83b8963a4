#pragma once

#include <GL/gl.h>

// Makes the tracked material follow the current colour again, when colour
// tracking is on. Mesa drops a glColor call that repeats the current colour
// even after a glPopAttrib has restored some other material, so the second
// of two nodes of one colour would otherwise take the colour of whatever was
// drawn before the first. Compiled into a display list, the check is made
// when the list is built.
inline void refreshColorTracking()
{
    if (glIsEnabled(GL_COLOR_MATERIAL)) {
        glDisable(GL_COLOR_MATERIAL);
        glEnable(GL_COLOR_MATERIAL);
    }
}
