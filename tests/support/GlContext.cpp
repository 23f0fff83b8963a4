#include "support/GlContext.h"

#include <GL/glut.h>

namespace {
bool contextReady = false;
void noDisplay() {}
}  // namespace

void ensureGlContext()
{
    if (contextReady) {
        return;
    }
    int argc = 1;
    char name[] = "tarnwick-tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("tarnwick-tests");
    glutDisplayFunc(noDisplay);
    contextReady = true;
}

void GlTest::SetUp()
{
    ensureGlContext();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    while (glGetError() != GL_NO_ERROR) {
    }
}

void GlTest::TearDown()
{
    EXPECT_EQ(GL_NO_ERROR, static_cast<int>(glGetError()));
}
