#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Every mouse and key action of the editor, once: F1 shows it, --help prints
// it and the manual page lists it, so that none of them can forget a key.
struct Command {
    enum Group { MOUSE, KEYS };
    Group group = KEYS;
    // How it is given, as an author reads it: "Ctrl+Z", "right click".
    std::string keys;
    // What it does, one sentence without its full stop.
    std::string does;
};

class Commands {
public:
    Commands() = delete;

    static const std::vector<Command>& all();
    // Indented lines of at most `columns` characters, each group under its
    // heading ("Mouse:", "Keys:"), as --help and F1 show them.
    static std::vector<std::string> helpLines(std::size_t columns);
    // The group as the manual page lists it: one .TP paragraph a command.
    static std::string manual(Command::Group group);
    // Splits text into lines of at most `columns` characters, at blanks.
    static std::vector<std::string> wrap(const std::string& text, std::size_t columns);
};
