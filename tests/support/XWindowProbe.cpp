/*
 * Watches and drives another program's window over an X connection of its own. A search by title
 * stores the window's id, and the calls that read or change a window use that id, so a search has
 * to succeed first. Requests are followed by XSync, which shows that the server has handled them
 * but not that the other program or a window manager has reacted; moving, resizing and mapping
 * therefore poll until the change shows or time runs out. Key events go through XTEST to whichever
 * window has the focus, not to the stored one.
 */
#include "support/XWindowProbe.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include <thread>

XWindowProbe::XWindowProbe() : display(XOpenDisplay(nullptr)) {}

XWindowProbe::XWindowProbe(const std::string& displayName) : display(XOpenDisplay(displayName.c_str())) {}

XWindowProbe::~XWindowProbe()
{
    if (display != nullptr) {
        XCloseDisplay(display);
    }
}

// Searches depth first, a window before its children, and returns the first viewable one with
// exactly this title, or 0. A window that has the title but is not viewable does not end the
// search; its children and siblings are still tried.
Window XWindowProbe::find(Window root, const std::string& title) const
{
    char* name = nullptr;
    if (XFetchName(display, root, &name) && name != nullptr) {
        bool match = title == name;
        XFree(name);
        if (match) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, root, &attributes) && attributes.map_state == IsViewable) {
                return root;
            }
        }
    }
    Window rootReturn;
    Window parent;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            found = find(children[i], title);
        }
        if (children != nullptr) {
            XFree(children);
        }
    }
    return found;
}

bool XWindowProbe::windowExists(const std::string& title)
{
    if (display == nullptr) {
        return false;
    }
    // The stored id is replaced even when nothing is found, so a failed search also forgets the
    // window found before.
    window = find(DefaultRootWindow(display), title);
    return window != 0;
}

bool XWindowProbe::waitForWindow(const std::string& title, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    // The time is checked before the search, so a limit of zero returns false without looking.
    while (std::chrono::steady_clock::now() < deadline) {
        if (windowExists(title)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int XWindowProbe::width() const
{
    XWindowAttributes attributes{};  // 0 when the window is gone
    // The server is asked on each call, so the size follows a resize by the program itself.
    XGetWindowAttributes(display, window, &attributes);
    return attributes.width;
}

int XWindowProbe::height() const
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    return attributes.height;
}

Rgb XWindowProbe::pixel(int x, int y) const
{
    Rgb rgb;
    // The server refuses this for a window that is not viewable or a point that lies off the
    // screen. Without an image the pixel is returned as black.
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return rgb;
    }
    unsigned long value = XGetPixel(image, 0, 0);
    // The shifts fit a visual with 8 bits each for red, green and blue, red highest: 0x336699
    // gives 51, 102 and 153.
    rgb.r = static_cast<int>((value & image->red_mask) >> 16);
    rgb.g = static_cast<int>((value & image->green_mask) >> 8);
    rgb.b = static_cast<int>(value & image->blue_mask);
    XDestroyImage(image);
    return rgb;
}

std::string XWindowProbe::grab() const
{
    int w = width();
    int h = height();
    std::string rows;
    // The window has to be viewable and wholly on the screen. An empty string means that no image
    // came back.
    XImage* image =
        XGetImage(display, window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return rows;
    }
    // Three bytes a pixel with no padding between rows: 800 x 600 makes 1,440,000 bytes.
    rows.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned long value = XGetPixel(image, x, y);
            rows.push_back(static_cast<char>((value & image->red_mask) >> 16));
            rows.push_back(static_cast<char>((value & image->green_mask) >> 8));
            rows.push_back(static_cast<char>(value & image->blue_mask));
        }
    }
    XDestroyImage(image);
    return rows;
}

bool XWindowProbe::moveTo(int x, int y, std::chrono::milliseconds limit)
{
    XMoveWindow(display, window, x, y);
    XSync(display, False);
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int screenX = 0;
        int screenY = 0;
        Window child;
        // Translating the window's own corner to the root gives its place on the screen even when
        // a window manager has put it inside a frame, where its attributes would give the offset
        // within that frame.
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &screenX, &screenY, &child);
        if (screenX == x && screenY == y) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool XWindowProbe::resizeTo(int newWidth, int newHeight, std::chrono::milliseconds limit)
{
    XResizeWindow(display, window, static_cast<unsigned>(newWidth), static_cast<unsigned>(newHeight));
    XSync(display, False);
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        // A window manager may grant another size; then this never matches and the call returns
        // false at the limit.
        if (width() == newWidth && height() == newHeight) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void XWindowProbe::unmap()
{
    XUnmapWindow(display, window);
    XSync(display, False);
}

bool XWindowProbe::map(std::chrono::milliseconds limit)
{
    XMapWindow(display, window);
    XSync(display, False);
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        XWindowAttributes attributes;
        // IsViewable also needs the window's ancestors to be mapped, so this is stricter than
        // having sent the map request.
        if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Only sends the request; the program closes the window in its own time, so a caller has to wait
// for that separately.
void XWindowProbe::close()
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window, which is the
    // one that handles WM_DELETE_WINDOW.
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

void XWindowProbe::destroy()
{
    // The stored id is kept but names no window any more; search again before using the other
    // window calls.
    XDestroyWindow(display, window);
    XSync(display, False);
}

std::string XWindowProbe::windowClass()
{
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0) {
        return "";
    }
    std::string both = std::string(hint.res_name) + "/" + hint.res_class;
    // Xlib allocated both strings, and they are freed only after being copied into the result.
    XFree(hint.res_name);
    XFree(hint.res_class);
    return both;
}

std::pair<long, long> XWindowProbe::iconSize()
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    std::pair<long, long> size{0, 0};
    // Asks for the first two values only, as the property begins with the width and height and the
    // pixels follow.
    if (XGetWindowProperty(display, window, icon, 0, 2, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr && format == 32 && count == 2) {
        // Xlib hands over 32-bit properties as an array of long, even where long has 64 bits, so
        // reading them as 32-bit integers would give wrong values there.
        const auto* values = reinterpret_cast<const long*>(data);
        size = {values[0], values[1]};
    }
    // The property may have been returned with another type or count, so it is freed whether or
    // not it was used.
    if (data != nullptr) {
        XFree(data);
    }
    return size;
}

void XWindowProbe::focus()
{
    XRaiseWindow(display, window);
    // The server accepts this only for a viewable window, so an unmapped one has to be mapped
    // first.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
}

void XWindowProbe::key(const std::string& keysymName, bool press)
{
    KeySym sym = XStringToKeysym(keysymName.c_str());
    // A keycode names a key, not its shifted level: on a US layout "plus" presses the key for
    // "equal". No Shift is added here, unlike in type().
    KeyCode code = XKeysymToKeycode(display, sym);
    XTestFakeKeyEvent(display, code, press ? True : False, CurrentTime);
    XSync(display, False);
}

void XWindowProbe::click(int x, int y, unsigned int button)
{
    int screenX = 0;
    int screenY = 0;
    Window child = 0;
    // XTEST moves the pointer in screen coordinates: with the window's corner at (100, 50), the
    // point (10, 20) becomes (110, 70).
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &screenX, &screenY, &child);
    // Button events carry no position and act where the pointer is, so the move comes first.
    XTestFakeMotionEvent(display, DefaultScreen(display), screenX, screenY, CurrentTime);
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
}

void XWindowProbe::tap(const std::string& keysymName)
{
    key(keysymName, true);
    key(keysymName, false);
}

void XWindowProbe::type(const std::string& keysymName)
{
    KeySym sym = XStringToKeysym(keysymName.c_str());
    KeyCode code = XKeysymToKeycode(display, sym);
    // Shift is needed when the key gives the keysym on its second level but not on its first. On a
    // US layout "plus" is level 1 of the key whose level 0 is "equal", so it is shifted; "a" is
    // level 0 and is not.
    bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != sym && XkbKeycodeToKeysym(display, code, 0, 1) == sym;
    KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (shifted) {
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    }
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    // Shift is let go last, so that it covers both the press and the release and is not left held
    // for later keys.
    if (shifted) {
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
    }
    XSync(display, False);
}
