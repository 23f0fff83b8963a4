#pragma once

#include <memory>
#include <string>

#include "support/Process.h"

// An X server of the test's own (Xvfb on the first free display number), so
// that the key presses of one test reach only its game, whatever else runs
// beside it. Stopped when the object goes away.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool started() const { return !displayName.empty(); }
    // ":N", for DISPLAY and XOpenDisplay.
    const std::string& name() const { return displayName; }
    // What the server said, for failure messages.
    std::string log() const;

private:
    std::unique_ptr<ChildProcess> server;
    std::string displayName;
};
