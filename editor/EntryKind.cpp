/*
 * Holds one fixed table of entry kinds and answers lookups and questions about arguments from it.
 * Both lookups scan the table in order and return pointers into it, so a kind once found stays
 * valid while the program runs. The answers about arguments follow from the shape alone, except
 * that a size line is named by its label.
 */
#include "editor/EntryKind.h"

const std::vector<EntryKind>& EntryKind::all()
{
    static const std::vector<EntryKind> kinds = {
        {"PLAYER_STARTING_ORIENTATION", '1', "player", DINO, 0.0, 0.0},
        {"NPC_STARTING_ORIENTATION", '2', "bot", DINO, 0.0, 0.0},
        {"ISLAND", '3', "island", PROP, 2.0, 2.0},
        {"BOX", '4', "box", PROP, 2.0, 0.5},
        {"TORCH", '5', "torch", PROP, 0.5, 0.5},
        {"THRONE", '6', "throne", PROP, 0.5, 0.5},
        {"TROPHY", '7', "trophy", PROP, 0.5, 0.5},
        {"DOT", '8', "dot", POINT, 0.0, 0.0},
        {"DOT_LINE", '9', "dot line", LINE, 0.0, 0.0},
        {"FEAR_POWERUP", '0', "fear", POINT, 0.0, 0.0},
        {"FREEZE_POWERUP", '-', "freeze", POINT, 0.0, 0.0},
        {"SPEED_POWERUP", '=', "speed", POINT, 0.0, 0.0},
        {"LEVEL_WIDTH", 0, "width", SIZE, 0.0, 0.0},
        {"LEVEL_HEIGHT", 0, "height", SIZE, 0.0, 0.0},
    };
    return kinds;
}

const EntryKind* EntryKind::find(const std::string& keyword)
{
    for (const EntryKind& kind : all()) {
        if (kind.keyword == keyword) {
            return &kind;
        }
    }
    return nullptr;
}

const EntryKind* EntryKind::forKey(char key)
{
    for (const EntryKind& kind : all()) {
        // The two size kinds have key 0, so a key of 0 must match nothing instead of finding
        // LEVEL_WIDTH.
        if (kind.key != 0 && kind.key == key) {
            return &kind;
        }
    }
    return nullptr;
}

int EntryKind::numberCount() const
{
    switch (shape) {
    case POINT:
    case DINO:
        // A DINO's direction is a word, not a number, so "x y d" counts as 2.
        return 2;
    case PROP:
    case LINE:
        return 4;
    case SIZE:
        return 1;
    }
    return 0;
}

std::string EntryKind::argumentNames() const
{
    switch (shape) {
    case POINT:
        return "x y";
    case DINO:
        return "x y direction (E N W S)";
    case PROP:
        return "x y x-size y-size";
    case LINE:
        return "x1 y1 x2 y2";
    case SIZE:
        return label;
    }
    return std::string();
}
