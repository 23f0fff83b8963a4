#include "scene/GameWindow.h"

// Before X's headers, whose macros (Bool, None) clash with its names.
#include <gtest/gtest.h>

#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include "support/GlContext.h"

namespace {
// A frame swapped into the window after someone else destroyed it (a
// window manager, xkill) draws into nothing; the server's error about it
// must not end the program before the campaign notices and says goodbye.
void swapIntoADestroyedWindow()
{
    ensureGlContext();
    GameWindow::watchForDestruction();
    glutSwapBuffers();
    glFinish();
    const Window window = glXGetCurrentDrawable();
    const bool thereBefore = !GameWindow::destroyedElsewhere();

    Display* other = XOpenDisplay(nullptr);
    XDestroyWindow(other, window);
    XSync(other, False);
    XCloseDisplay(other);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    glFinish();

    std::exit(thereBefore && GameWindow::destroyedElsewhere() ? 0 : 2);
}
}  // namespace

TEST(GameWindowTest, AFrameSwappedIntoAWindowDestroyedElsewhereEndsNothingAndIsNoticed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(swapIntoADestroyedWindow(), ::testing::ExitedWithCode(0), "");
}
