#include "e2e/VirtualDisplay.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace {
using namespace std::chrono_literals;

// True once a client can connect: the server announces its number a moment
// before it serves.
bool accepts(const std::string& name, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (Display* display = XOpenDisplay(name.c_str())) {
            XCloseDisplay(display);
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}
}  // namespace

VirtualDisplay::VirtualDisplay()
{
    // -displayfd 1: the server picks a free number and writes it on our pipe.
    // -noreset: otherwise the server restarts whenever its last client leaves,
    // refusing connections for a moment.
    server =
        std::make_unique<ChildProcess>(std::vector<std::string>{"/usr/bin/env", "Xvfb", "-displayfd", "1", "-screen",
                                                                "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                                       "", true);
    if (!server->waitForOutput("\n", 60s)) {
        return;
    }
    std::string number = server->out().substr(0, server->out().find('\n'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        return;
    }
    if (accepts(":" + number, 60s)) {
        displayName = ":" + number;
    }
}

VirtualDisplay::~VirtualDisplay()
{
    // A clean stop removes the server's lock file and socket.
    server->terminate(10s);
}

std::string VirtualDisplay::log() const
{
    server->poll();
    return server->out() + server->err();
}
