#pragma once

#include <iosfwd>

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
};
