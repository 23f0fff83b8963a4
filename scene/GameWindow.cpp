#include "scene/GameWindow.h"

#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "app/Config.h"
#include "scene/GlSetup.h"
#include "scene/Scene.h"
#include "sim/Engine.h"
#include "sim/GameState.h"

void GameWindow::open(int& argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(width(), height());
    glutCreateWindow("Tarnwick");
}

void GameWindow::open(char* programName)
{
    int argc = 1;
    char* argv[] = {programName, nullptr};
    open(argc, argv);
    GlSetup::applyFixedState();
    GlSetup::applyProjection(width(), height());
}

Scene* GameWindow::start(Engine& engine)
{
    GlSetup::applyFixedState();
    GameState* initial = engine.getInitialState();
    Scene* scene = new Scene(initial);
    delete initial;
    return scene;
}

void GameWindow::setDesktopClass(const char* instanceName, const char* className)
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0) {
        return;
    }
    XClassHint hint;
    hint.res_name = const_cast<char*>(instanceName);
    hint.res_class = const_cast<char*>(className);
    XSetClassHint(display, window, &hint);
    XFlush(display);
}

namespace {
bool windowMissing = false;

int noteMissingWindow(Display* display, XErrorEvent* error)
{
    (void)display;
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        windowMissing = true;
    }
    return 0;
}
}  // namespace

bool GameWindow::destroyedElsewhere()
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0) {
        return false;
    }
    // Asked of the server with errors caught, so a missing window is an
    // answer rather than the end of the program.
    XSync(display, False);
    windowMissing = false;
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(noteMissingWindow);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XSync(display, False);
    // Once the window is gone, GLUT's own farewell to it (destroying it as
    // the program ends) must not end in an X error either.
    if (!windowMissing) {
        XSetErrorHandler(previous);
    }
    return windowMissing;
}

int GameWindow::width()
{
    return Config::DEFAULT_SCREEN_WIDTH;
}

int GameWindow::height()
{
    return Config::DEFAULT_SCREEN_HEIGHT;
}

void GameWindow::draw(Scene& scene)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    scene.render();
}

std::vector<unsigned char> GameWindow::readBack()
{
    std::vector<unsigned char> rgb(static_cast<size_t>(width()) * height() * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width(), height(), GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}
