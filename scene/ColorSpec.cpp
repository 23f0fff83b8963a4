/*
 * Passes all four components, alpha included, to OpenGL.
 */
#include "scene/ColorSpec.h"

#include <GL/gl.h>

void ColorSpec::set() const
{
    glColor4f(red, green, blue, alpha);
}
