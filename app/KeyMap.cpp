/*
 * Holds the game's one key table and finds a row in it by character, GLUT special code, run-file
 * name or action. Each search scans from the top and returns the first match, so row order decides
 * which of several keys stands for a name or an action. The table is constant and built at program
 * start-up, so the pointers and references handed out stay good while the program runs.
 */
#include "app/KeyMap.h"

#include <cassert>

#include "app/ArrowKeys.h"

namespace {

// GLUT's code for F11; the table stays free of GLUT's header.
constexpr int KEY_F11 = 11;

KeyBinding character(char c, const char* runName, KeyAction action)
{
    // The cast keeps the code in 0 to 255 even where char is signed, the range forCharacter
    // compares with.
    return KeyBinding{false, static_cast<unsigned char>(c), runName, action, false};
}

// A function key, acted on when pressed.
KeyBinding function(int code, const char* runName, KeyAction action)
{
    return KeyBinding{true, code, runName, action, false};
}

// The last field marks the key as held, so its release counts as well as its press.
KeyBinding arrow(int code, const char* runName, KeyAction action)
{
    return KeyBinding{true, code, runName, action, true};
}

// Upper and lower case act alike; '=' and '_' save reaching for shift.
const std::vector<KeyBinding> BINDINGS = {
    arrow(ArrowKeys::KEY_UP, "up", KeyAction::MOVE_FORWARD),
    arrow(ArrowKeys::KEY_DOWN, "down", KeyAction::MOVE_BACKWARD),
    arrow(ArrowKeys::KEY_LEFT, "left", KeyAction::TURN_LEFT),
    arrow(ArrowKeys::KEY_RIGHT, "right", KeyAction::TURN_RIGHT),
    character('i', "i", KeyAction::INVINCIBLE),
    character('I', "i", KeyAction::INVINCIBLE),
    character(' ', "space", KeyAction::PAUSE),
    character('+', "plus", KeyAction::FASTER),
    character('=', "plus", KeyAction::FASTER),
    character('-', "minus", KeyAction::SLOWER),
    character('_', "minus", KeyAction::SLOWER),
    character(27, "escape", KeyAction::QUIT),
    character('x', nullptr, KeyAction::ZOOM_IN),
    character('X', nullptr, KeyAction::ZOOM_IN),
    character('z', nullptr, KeyAction::ZOOM_OUT),
    character('Z', nullptr, KeyAction::ZOOM_OUT),
    character('s', nullptr, KeyAction::LIFT_CAMERA),
    character('S', nullptr, KeyAction::LIFT_CAMERA),
    character('a', nullptr, KeyAction::DROP_CAMERA),
    character('A', nullptr, KeyAction::DROP_CAMERA),
    character('h', nullptr, KeyAction::TOGGLE_HUD),
    character('H', nullptr, KeyAction::TOGGLE_HUD),
    character('m', nullptr, KeyAction::TOGGLE_SOUND),
    character('M', nullptr, KeyAction::TOGGLE_SOUND),
    function(KEY_F11, nullptr, KeyAction::FULL_SCREEN),
    character('g', nullptr, KeyAction::TOGGLE_GHOST),
    character('G', nullptr, KeyAction::TOGGLE_GHOST),
};

}  // namespace

const std::vector<KeyBinding>& KeyMap::bindings()
{
    return BINDINGS;
}

const KeyBinding* KeyMap::forCharacter(unsigned char c)
{
    for (const KeyBinding& b : BINDINGS) {
        // The flag is tested too because the codes overlap: F11 is 11, and so is the character
        // Ctrl+K.
        if (!b.special && b.code == c) {
            return &b;
        }
    }
    return nullptr;
}

const KeyBinding* KeyMap::forSpecial(int glutKey)
{
    for (const KeyBinding& b : BINDINGS) {
        if (b.special && b.code == glutKey) {
            return &b;
        }
    }
    return nullptr;
}

const KeyBinding* KeyMap::forRunName(const std::string& name)
{
    for (const KeyBinding& b : BINDINGS) {
        // Null must be ruled out before the string comparison. "plus" finds the '+' row, which
        // stands above '='.
        if (b.runName != nullptr && name == b.runName) {
            return &b;
        }
    }
    return nullptr;
}

const KeyBinding& KeyMap::forAction(KeyAction action)
{
    for (const KeyBinding& b : BINDINGS) {
        if (b.action == action) {
            return b;
        }
    }
    // With asserts compiled out, an action without a row would get the first row, the up arrow.
    assert(!"every action has a key");
    return BINDINGS.front();
}
