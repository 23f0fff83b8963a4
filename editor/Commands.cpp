#include "editor/Commands.h"

#include <algorithm>

namespace {

// The keys' column in --help and F1.
const std::size_t KEYS_COLUMN = 22;

// Text as troff prints it: a hyphen is a minus sign, a backslash is shown.
std::string troff(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // A line opening with a dot or quote would be read as a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out = "\\&" + out;
    }
    return out;
}

}  // namespace

const std::vector<Command>& Commands::all()
{
    static const std::vector<Command> commands = {
        {Command::MOUSE, "left click",
         "places the kind chosen in the strip at the bottom, also on top of an island or a box; on any other entry "
         "it selects it"},
        {Command::MOUSE, "Ctrl+left click", "selects the island or box under the cursor instead of placing on it"},
        {Command::MOUSE, "left drag", "moves the dinosaur, dot or powerup it grabs (Ctrl+drag moves an island or box)"},
        {Command::MOUSE, "left drag (prop)", "with an island or box chosen, draws one covering the rectangle dragged"},
        {Command::MOUSE, "left drag (dot line)",
         "with the dot line chosen, draws a line along the nearer axis; with Shift held, a grid of dots"},
        {Command::MOUSE, "Shift+left click", "adds the entry to the selection, or takes it out"},
        {Command::MOUSE, "Ctrl+left drag", "over the sea, selects every entry whose middle the band covers"},
        {Command::MOUSE, "left drag (several)", "from one of several selected entries, moves them all, as one change"},
        {Command::MOUSE, "right click", "removes the entry under the cursor; on a dot line, only that dot"},
        {Command::MOUSE, "wheel", "zooms about the cursor; over the findings, scrolls them"},
        {Command::MOUSE, "middle drag", "pans"},
        {Command::MOUSE, "click a finding", "selects the entry it names"},
        {Command::KEYS, "1-9 0 - =",
         "choose the kind to place: player, bot, island, box, torch, throne, trophy, dot, dot line, fear, freeze "
         "and speed powerups"},
        {Command::KEYS, "Enter",
         "type the selected entry's numbers (position, sizes, direction) in the panel; Enter sets them, refused as "
         "the game refuses them, Escape leaves them"},
        {Command::KEYS, "R, Shift+R", "turn the selected dinosaur left or right"},
        {Command::KEYS, "[ ] , .",
         "make the selected prop narrower or wider along x, or along y, by 0.5 (by 0.1 with Shift, by 2 with Alt)"},
        {Command::KEYS, "W, H", "widen the world or make it taller by 1 (by 5 with Alt)"},
        {Command::KEYS, "Shift+W, Shift+H",
         "make the world narrower or lower; refused, naming them, while entries would be left outside"},
        {Command::KEYS, "M", "mirror new entries and edits across the world's middle in x, in y, both or neither"},
        {Command::KEYS, "Delete, Backspace", "remove the selected entry, or the several selected, as one change"},
        {Command::KEYS, "Ctrl+C",
         "copy the selected entries to the clipboard file, ~/.cache/tarnwick-edit.clipboard, which every editor "
         "shares"},
        {Command::KEYS, "Ctrl+V", "paste the clipboard's entries, the first at the cursor, as one change"},
        {Command::KEYS, "Ctrl+D", "duplicate the selected entries one unit along x, as one change"},
        {Command::KEYS, "Ctrl+Z", "undo, as far back as the session goes"},
        {Command::KEYS, "Ctrl+Y, Ctrl+Shift+Z", "redo"},
        {Command::KEYS, "Ctrl+S",
         "save; an unchanged line is kept byte for byte, and a file changed on the disk since asks first"},
        {Command::KEYS, "G", "show or hide the grid (half a unit); positions snap to it while it shows"},
        {Command::KEYS, "F", "fit the whole world in the window"},
        {Command::KEYS, "arrow keys", "pan"},
        {Command::KEYS, "Page Up, Page Down", "scroll the findings"},
        {Command::KEYS, "Tab", "show the level through the game's camera from the player's start; Tab again returns"},
        {Command::KEYS, "P", "play a copy of the level in the game; its last line is shown when it ends"},
        {Command::KEYS, "A",
         "let the autopilot play the level in the background and report the tick it won or lost at"},
        {Command::KEYS, "F1", "show or hide this list"},
        {Command::KEYS, "Escape", "quit; with unsaved changes the window asks first"},
    };
    return commands;
}

std::vector<std::string> Commands::helpLines(std::size_t columns)
{
    std::vector<std::string> out;
    std::size_t room = columns > KEYS_COLUMN + 20 ? columns - KEYS_COLUMN : 20;
    for (Command::Group group : {Command::MOUSE, Command::KEYS}) {
        out.emplace_back(group == Command::MOUSE ? "Mouse:" : "Keys:");
        for (const Command& c : all()) {
            if (c.group != group) {
                continue;
            }
            std::string keys = "  " + c.keys;
            std::vector<std::string> lines = wrap(c.does, room);
            if (keys.size() + 1 > KEYS_COLUMN) {
                out.push_back(keys);
                keys.clear();
            }
            for (const std::string& line : lines) {
                keys.resize(KEYS_COLUMN, ' ');
                out.push_back(keys + line);
                keys.clear();
            }
        }
    }
    return out;
}

std::string Commands::manual(Command::Group group)
{
    std::string out;
    for (const Command& c : all()) {
        if (c.group == group) {
            out += ".TP\n.B " + troff(c.keys) + "\n" + troff(c.does) + ".\n";
        }
    }
    return out;
}

std::vector<std::string> Commands::wrap(const std::string& text, std::size_t columns)
{
    std::vector<std::string> out;
    std::string rest = text;
    while (rest.size() > columns) {
        std::size_t cut = rest.rfind(' ', columns);
        if (cut == std::string::npos || cut == 0) {
            cut = columns;
        }
        out.push_back(rest.substr(0, cut));
        rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
    }
    out.push_back(rest);
    return out;
}
