#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <utility>

// An RGB pixel read back from a window.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// Finds another program's top-level window by title on the X display and
// reads its size and pixels, or sends it key events through XTEST.
class XWindowProbe {
public:
    XWindowProbe();
    // Connects to the named display (":3") instead of $DISPLAY.
    explicit XWindowProbe(const std::string& displayName);
    ~XWindowProbe();
    XWindowProbe(const XWindowProbe&) = delete;
    XWindowProbe& operator=(const XWindowProbe&) = delete;

    bool connected() const { return display != nullptr; }

    // Polls the window tree until a mapped window with this title appears.
    bool waitForWindow(const std::string& title, std::chrono::milliseconds limit);
    bool windowExists(const std::string& title);

    // The X id of the window found last; 0 before one is found.
    unsigned long windowId() const { return window; }
    int width() const;
    int height() const;
    // One pixel of the found window, (0, 0) at the top left.
    Rgb pixel(int x, int y) const;
    // The whole window as rows of RGB bytes, top row first.
    std::string grab() const;

    // Moves the found window so that its top-left corner is at (x, y) on the
    // screen and waits for the move; GLUT places new windows at (-1, -1)
    // where no window manager does, and a window that leaves the screen
    // cannot be grabbed whole.
    bool moveTo(int x, int y, std::chrono::milliseconds limit);
    // Resizes the found window and waits until the server reports the size.
    bool resizeTo(int width, int height, std::chrono::milliseconds limit);
    // Hides the found window, or shows it again and waits until it is viewable.
    void unmap();
    bool map(std::chrono::milliseconds limit);
    // Asks the found window to close, as a window manager's close button
    // does (WM_DELETE_WINDOW).
    void close();
    // Destroys the found window from outside, as a crashed window manager
    // or another program might.
    void destroy();
    // The found window's WM_CLASS, "instance/class", or "" without one.
    std::string windowClass();
    // The width and height of the found window's _NET_WM_ICON, or 0 and 0.
    std::pair<long, long> iconSize();

    // Gives the found window the keyboard focus.
    void focus();
    // Presses or releases a key named by its X keysym name ("Up", "space", "plus").
    void key(const std::string& keysymName, bool press);
    void tap(const std::string& keysymName);
    // Presses and lets go of a mouse button (1 left, 4 and 5 the wheel) at
    // a point of the found window.
    void click(int x, int y, unsigned int button);
    // Taps the key that types this keysym, holding Shift around it when the
    // keysym sits on the key's shifted level ("plus", "underscore", "X").
    void type(const std::string& keysymName);

private:
    Window find(Window root, const std::string& title) const;

    Display* display = nullptr;
    Window window = 0;
};
