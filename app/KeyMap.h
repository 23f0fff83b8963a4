#pragma once

#include <string>
#include <vector>

// Everything a key can do.
enum class KeyAction {
    MOVE_FORWARD,
    MOVE_BACKWARD,
    TURN_LEFT,
    TURN_RIGHT,
    INVINCIBLE,
    PAUSE,
    FASTER,
    SLOWER,
    QUIT,
    ZOOM_IN,
    ZOOM_OUT,
    LIFT_CAMERA,
    DROP_CAMERA,
    TOGGLE_HUD,
    TOGGLE_SOUND,
    FULL_SCREEN,
    TOGGLE_GHOST,
};

// One key of the keyboard and what it does.
struct KeyBinding {
    // A GLUT special key (arrows, function keys) or a character.
    bool special = false;
    // GLUT's special-key code, or the character.
    int code = 0;
    // The key's name in run files; null for a key that changes nothing the
    // engine does, which is then neither recorded nor replayed.
    const char* runName = nullptr;
    KeyAction action = KeyAction::QUIT;
    // Its release matters too (the arrow keys are held).
    bool held = false;
};

// The one table of keys: the game's callbacks, the recorder and the replay
// all read it, so a key the game acts on is recorded and replayed with no
// extra work.
class KeyMap {
public:
    KeyMap() = delete;

    static const std::vector<KeyBinding>& bindings();
    // The binding of a key, or null for a key the game ignores.
    static const KeyBinding* forCharacter(unsigned char c);
    static const KeyBinding* forSpecial(int glutKey);
    // The first binding with this run-file name, or null.
    static const KeyBinding* forRunName(const std::string& name);
    // The first binding of an action; every action has one.
    static const KeyBinding& forAction(KeyAction action);
};
