#pragma once

#include <string>
#include <vector>

struct EntryKind;

// The words of one entry line taken apart so that its numbers can be changed
// and the line written again; words after the arguments, which the game
// ignores, are kept.
struct EntryLine {
    const EntryKind* kind = nullptr;
    // The numbers in file order (x as the file writes it).
    std::vector<double> numbers;
    // The direction word, for a dinosaur.
    std::string direction;
    std::vector<std::string> rest;

    // False when the line is not a whole entry of a known kind.
    static bool read(const std::string& text, EntryLine& entry);
    std::string text() const;

    // A number as a level file holds it: at most three decimals, no
    // trailing zeros.
    static std::string number(double value);
};
