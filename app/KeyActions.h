#pragma once

#include <iosfwd>

class Engine;
class EngineInput;
struct KeyBinding;

// What the frame-rate and quit keys do and say, shared by the game and by
// anything that replays its keys.
class KeyActions {
public:
    KeyActions() = delete;

    // Five frames a second fewer (not below 20); prints "Game speed up (R FPS)".
    static double speedUp(std::ostream& out);
    // Five frames a second more (not above 60); prints "Game speed down (R FPS)".
    static double slowDown(std::ostream& out);
    // Prints "Thanks for playing."; the caller ends the program.
    static void sayGoodbye(std::ostream& out);

    // Acts on a key press or release as the game does, for every key that
    // changes what the engine does: the held arrows, the engine's switches,
    // the frame rate, goodbye (the caller then ends the game). Its lines go
    // to `out`. Returns false for a key left to the display, which changes
    // nothing here.
    static bool perform(const KeyBinding& key, bool pressed, Engine& engine, EngineInput& input, std::ostream& out);
};
