#include "support/GlContext.h"

#include <GL/glut.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace {
bool contextReady = false;
void noDisplay() {}

// freeglut's exit handler closes the X display, and Mesa then unloads its
// driver before LeakSanitizer looks at the heap: the driver's own blocks would
// show up under no library name that a suppression could match. Marked
// never-to-unload, the driver stays mapped until the process is gone.
int keepGlDriverLoaded(dl_phdr_info* info, size_t, void*)
{
    if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "_dri.so") != nullptr) {
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}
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
    dl_iterate_phdr(keepGlDriverLoaded, nullptr);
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
