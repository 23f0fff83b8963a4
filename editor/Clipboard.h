#pragma once

#include <string>

// The entries copied in one editor and pasted in any: a file, so that it
// passes between two editors (two levels) without either staying open, and
// without X, which GLUT gives no access to its selections.
class Clipboard {
public:
    Clipboard() = delete;

    // $XDG_CACHE_HOME/tarnwick-edit.clipboard, or under ~/.cache.
    static std::string path();
    static void write(const std::string& text);
    // "" when nothing was copied yet.
    static std::string read();
};
