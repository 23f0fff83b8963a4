#pragma once

class EngineInput;

// What the arrow keys do to the held-key flags. A press is accepted only
// while the opposite key is not held, and a refused press is forgotten; a
// release always clears its flag.
class ArrowKeys {
public:
    ArrowKeys() = delete;

    // GLUT's special-key codes for the arrow keys.
    static constexpr int KEY_LEFT = 100;
    static constexpr int KEY_UP = 101;
    static constexpr int KEY_RIGHT = 102;
    static constexpr int KEY_DOWN = 103;

    // Other keys leave the flags alone.
    static void press(EngineInput& input, int key);
    static void release(EngineInput& input, int key);
};
