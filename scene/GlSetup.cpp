/*
 * Sets the lighting, depth and blending state and the projection that frames are drawn under; both
 * functions need a current context.
 */
#include "scene/GlSetup.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "app/Config.h"
#include "scene/ColorSpec.h"

void GlSetup::applyFixedState()
{
    glClearColor(Config::SKY_COLOR->r(), Config::SKY_COLOR->g(), Config::SKY_COLOR->b(), Config::SKY_COLOR->a());
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    // Scaling a model also changes the length of its normals, which would falsify the lighting.
    glEnable(GL_NORMALIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlSetup::applyProjection(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The height must not be 0. The casts keep the fraction: 800 by 600 gives 1.333, not 1.
    gluPerspective(70.0, static_cast<double>(width) / static_cast<double>(height), 0.01, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
