#pragma once

// The keys the editor's controller takes: a character as typed, or one of
// the keys below that type none, with the modifiers held.
struct EditorKey {
    static constexpr int BACKSPACE = 8;
    static constexpr int TAB = 9;
    static constexpr int ENTER = 13;
    static constexpr int ESCAPE = 27;
    static constexpr int DELETE = 127;
    // Keys that type nothing, above every character.
    static constexpr int F1 = 0x101;
    static constexpr int PAGE_UP = 0x102;
    static constexpr int PAGE_DOWN = 0x103;
    static constexpr int LEFT = 0x104;
    static constexpr int RIGHT = 0x105;
    static constexpr int UP = 0x106;
    static constexpr int DOWN = 0x107;

    // Modifiers, as a mask.
    static constexpr int SHIFT = 1;
    static constexpr int CTRL = 2;
    static constexpr int ALT = 4;

    // The key as the table of commands names it: a letter in lower case
    // with SHIFT for a capital, Ctrl's control characters as their letter,
    // and the shifted brackets and angles as the keys that type them.
    static void normalise(int& key, int& mods);
};
