#pragma once

#include <functional>

// The one chain of ticks that paces the world: a tick is armed after each
// frame is shown and fires one frame period later. At most one tick is
// pending at any time, however often the window is redrawn for its own
// reasons (first appearance, exposure, resize) and however quickly the game
// is paused and resumed; ticks are never caught up or skipped.
class TickChain {
public:
    // Arms a one-shot timer that fires after this many milliseconds.
    using ArmTimer = std::function<void(int periodMS)>;

    explicit TickChain(ArmTimer arm);

    // Arms the first tick, unless one is pending already.
    void start();
    // The pending tick has fired.
    void fired();
    // A frame has been shown: arms the next tick unless one is pending or
    // the game is paused.
    void frameShown();
    // Space: pauses, or resumes and arms a tick unless one is pending.
    void togglePause();

    bool paused() const { return isPaused; }
    bool pending() const { return isPending; }

private:
    // Arms one tick at the current frame rate when none is pending.
    void armOnce();

    ArmTimer arm;
    bool isPending = false;
    bool isPaused = false;
};
