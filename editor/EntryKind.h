#pragma once

#include <string>
#include <vector>

// One kind of entry an author can place: its keyword, its palette key, and
// what its arguments after the position are. The level reader decides what a
// line means; this table only knows where a line keeps its numbers.
struct EntryKind {
    enum Shape {
        POINT,  // x y
        DINO,   // x y d
        PROP,   // x y xDim yDim
        LINE,   // x1 y1 x2 y2
        SIZE    // one number: the world's width or height
    };

    std::string keyword;
    // The key that picks it in the palette; 0 for the world's size.
    char key = 0;
    // Shown in the palette strip.
    std::string label;
    Shape shape = POINT;
    // The sizes a new prop gets.
    double xDim = 0.0;
    double yDim = 0.0;

    // The placeable kinds in palette order, then the two size lines.
    static const std::vector<EntryKind>& all();
    // The kind of a keyword, or null for a word that is none.
    static const EntryKind* find(const std::string& keyword);
    static const EntryKind* forKey(char key);

    // The names of its arguments, in file order, as the number panel shows them.
    std::string argumentNames() const;
    // How many numbers follow the keyword (the direction letter not counted).
    int numberCount() const;
    bool hasDirection() const { return shape == DINO; }
    bool hasSize() const { return shape == PROP; }
    // Only one of these may stand in a level.
    bool isSingle() const { return keyword == "PLAYER_STARTING_ORIENTATION" || shape == SIZE; }
};
