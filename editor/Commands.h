#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Every mouse and key action of the editor, once: F1 shows it, --help prints
// it, the manual page lists it and the controller's keys are bound by it,
// so that none of them can forget or disagree about a key.
struct Command {
    enum Group { MOUSE, KEYS };
    // What a key does; the mouse's rows do nothing through a key.
    enum class Action {
        NONE,
        CHOOSE_KIND,
        TYPE_NUMBERS,
        ROTATE,
        RESIZE,
        WORLD_SIZE,
        MIRROR,
        REMOVE,
        COPY,
        PASTE,
        DUPLICATE,
        UNDO,
        REDO,
        SAVE,
        SAVE_AS,
        OPEN,
        NEW_LEVEL,
        GRID,
        FIT,
        PAN,
        SCROLL,
        CAMERA,
        PLAY,
        PLAY_HERE,
        AUTOPILOT,
        HELP,
        QUIT
    };
    // A key (an EditorKey code, letters in lower case) and the modifiers
    // that must be held with it; those in `extra` may be held too.
    struct Binding {
        int key = 0;
        int mods = 0;
        int extra = 0;
    };

    Group group = KEYS;
    // How it is given, as an author reads it: "Ctrl+Z", "right click".
    std::string keys;
    // What it does, one sentence without its full stop.
    std::string does;
    Action action = Action::NONE;
    std::vector<Binding> bindings;
};

class Commands {
public:
    Commands() = delete;

    static const std::vector<Command>& all();
    // The command bound to the key, as EditorKey::normalise gives it, or null.
    static const Command* find(int key, int mods);
    // Indented lines of at most `columns` characters, each group under its
    // heading ("Mouse:", "Keys:"), as --help and F1 show them.
    static std::vector<std::string> helpLines(std::size_t columns);
    // The group as the manual page lists it: one .TP paragraph a command.
    static std::string manual(Command::Group group);
    // Splits text into lines of at most `columns` characters, at blanks.
    static std::vector<std::string> wrap(const std::string& text, std::size_t columns);
};
