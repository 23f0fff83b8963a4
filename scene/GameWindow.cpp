/*
 * Opens the GLUT window, builds the scene for it, draws frames and reads them back. The desktop
 * class, the icon and the check for a destroyed window go past GLUT to Xlib, using whatever
 * display and drawable GLX has current. A window must therefore be opened before the rest is of
 * use. An X error handler and its flag, shared by the whole process, carry the news that the
 * window is gone.
 */
#include "scene/GameWindow.h"

#include <GL/glut.h>
#include <cairo.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstddef>
#include <cstdint>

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

// Wraps the name in a null-terminated argument list for the other overload, then sets the fixed
// state and projection, which that overload leaves to its caller.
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
    // The scene is handed to the caller, but the state ends here, so the scene must not keep a
    // pointer to it.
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
    // XClassHint has non-const fields, but XSetClassHint only reads them.
    hint.res_name = const_cast<char*>(instanceName);
    hint.res_class = const_cast<char*>(className);
    XSetClassHint(display, window, &hint);
    XFlush(display);
}

bool GameWindow::setIcon(const std::string& pngPath)
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0) {
        return false;
    }
    cairo_surface_t* image = cairo_image_surface_create_from_png(pngPath.c_str());
    // Cairo reports a failed load through the surface's status, not a null pointer, and the
    // surface is still destroyed. A8 and A1 have no colour and fewer than 32 bits a pixel, so the
    // loop below could not read them.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(image) == CAIRO_FORMAT_A8 ||
        cairo_image_surface_get_format(image) == CAIRO_FORMAT_A1) {
        cairo_surface_destroy(image);
        return false;
    }
    cairo_surface_flush(image);
    const int w = cairo_image_surface_get_width(image);
    const int h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* bytes = cairo_image_surface_get_data(image);
    // RGB24 leaves the top byte of each pixel undefined, so alpha is taken as 255 instead.
    const bool opaque = cairo_image_surface_get_format(image) == CAIRO_FORMAT_RGB24;
    // Width, height, then a pixel a long, ARGB without premultiplying.
    std::vector<unsigned long> icon;
    icon.reserve(2 + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    icon.push_back(static_cast<unsigned long>(w));
    icon.push_back(static_cast<unsigned long>(h));
    for (int y = 0; y < h; ++y) {
        // Stride counts bytes and may include padding, so rows are stepped in bytes before the
        // cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t pixel = row[x];
            const std::uint32_t alpha = opaque ? 0xFFu : pixel >> 24;
            if (alpha > 0 && alpha < 0xFFu) {
                // Undoes cairo's premultiplying, rounding to nearest: at alpha 128 a stored 64
                // gives (64 * 255 + 64) / 128 = 128. A stored value never exceeds alpha, so the
                // result fits a byte. Alpha 0 is kept out to avoid dividing by zero.
                const auto unpremultiply = [alpha](std::uint32_t c) { return (c * 0xFFu + alpha / 2) / alpha; };
                pixel = (unpremultiply((pixel >> 16) & 0xFFu) << 16) | (unpremultiply((pixel >> 8) & 0xFFu) << 8) |
                        unpremultiply(pixel & 0xFFu);
            }
            icon.push_back((static_cast<unsigned long>(alpha) << 24) | (pixel & 0xFFFFFFu));
        }
    }
    cairo_surface_destroy(image);
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    // For format 32 Xlib expects an array of longs, even where a long has 64 bits, hence the
    // vector's element type.
    XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
    XFlush(display);
    return true;
}

namespace {
// Nothing resets this: once a window is known to be missing, the answer stays.
bool windowMissing = false;
// The handler before ours, for errors that are not about a missing window.
int (*otherErrors)(Display*, XErrorEvent*) = nullptr;
bool watching = false;

int noteMissingWindow(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        windowMissing = true;
        return 0;
    }
    return otherErrors != nullptr ? otherErrors(display, error) : 0;
}
}  // namespace

// Installs the handler once only. A second XSetErrorHandler would return noteMissingWindow itself
// as the previous handler, and other errors would then recurse without end.
void GameWindow::watchForDestruction()
{
    if (!watching) {
        otherErrors = XSetErrorHandler(noteMissingWindow);
        watching = true;
    }
}

bool GameWindow::destroyedElsewhere()
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0) {
        return windowMissing;
    }
    // Asked of the server with errors caught, so a missing window is an
    // answer rather than the end of the program; the first sync also
    // delivers the errors of frames already sent to it. Once it is gone,
    // GLUT's own farewell to it (destroying it as the program ends) must
    // not end in an X error either, so the handler stays.
    watchForDestruction();
    XSync(display, False);
    XWindowAttributes attributes;
    // The attributes go unused: the request is made for the error it raises on a destroyed window,
    // which noteMissingWindow records before the flag is read.
    XGetWindowAttributes(display, window, &attributes);
    XSync(display, False);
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

// Leaves the frame in the back buffer; swapping is up to the caller.
void GameWindow::draw(Scene& scene)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    scene.render();
}

// Reads the back buffer, so call it after draw and before a swap. Rows run from the bottom up,
// three bytes a pixel.
std::vector<unsigned char> GameWindow::readBack()
{
    std::vector<unsigned char> rgb(static_cast<size_t>(width()) * height() * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    // The default alignment of 4 could pad rows past the vector's size: a row of 10 pixels would
    // take 32 bytes, not 30.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width(), height(), GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}
