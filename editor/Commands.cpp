/*
 * Holds the editor's mouse actions and keys in one table and derives from it the key lookup, the
 * wrapped help text and the manual's entries. Since the three read the same rows, a changed
 * binding and its description belong in the same edit. The lookup compares a key and its modifiers
 * with the bindings, while the two texts use the group, the keys' label and the description.
 * Bindings and labels are written separately, so nothing but care keeps them in agreement.
 */
#include "editor/Commands.h"

#include <algorithm>

#include "editor/EditorKey.h"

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
            // The label "1-9 0 - =" comes out as "1\-9 0 \- =".
            out += "\\-";
        } else {
            out += c;
        }
    }
    // A line opening with a dot or quote would be read as a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        // The added escape prints nothing and has no width; it just moves the dot or quote away
        // from the start of the line.
        out = "\\&" + out;
    }
    return out;
}

}  // namespace

// The table is built at the first call and not changed afterwards, so references to it and
// pointers to its rows stay valid while the program runs.
const std::vector<Command>& Commands::all()
{
    using A = Command::Action;
    const int shift = EditorKey::SHIFT;
    const int ctrl = EditorKey::CTRL;
    const int alt = EditorKey::ALT;
    // A binding gives the key, the modifiers that must be held and the modifiers that may be held
    // besides. Mouse rows have no bindings and serve the two texts alone. Descriptions carry no
    // full stop at the end, because manual() adds one. Rows appear in the texts in the order they
    // have here.
    static const std::vector<Command> commands = {
        {Command::MOUSE,
         "left click",
         "places the kind chosen in the strip at the bottom, also on top of an island or a box; on any other entry "
         "it selects it",
         A::NONE,
         {}},
        {Command::MOUSE,
         "Ctrl+left click",
         "selects the island or box under the cursor instead of placing on it",
         A::NONE,
         {}},
        {Command::MOUSE,
         "left drag",
         "moves the dinosaur, dot or powerup it grabs (Ctrl+drag moves an island or box)",
         A::NONE,
         {}},
        {Command::MOUSE,
         "left drag (prop)",
         "with an island or box chosen, draws one covering the rectangle dragged",
         A::NONE,
         {}},
        {Command::MOUSE,
         "left drag (dot line)",
         "with the dot line chosen, draws a line along the nearer axis; with Shift held, a grid of dots",
         A::NONE,
         {}},
        {Command::MOUSE, "Shift+left click", "adds the entry to the selection, or takes it out", A::NONE, {}},
        {Command::MOUSE,
         "Ctrl+left drag",
         "over the sea, selects every entry whose middle the band covers",
         A::NONE,
         {}},
        {Command::MOUSE,
         "left drag (several)",
         "from one of several selected entries, moves them all, as one change",
         A::NONE,
         {}},
        {Command::MOUSE,
         "right click",
         "removes the entry under the cursor; on a dot line, only that dot",
         A::NONE,
         {}},
        {Command::MOUSE, "wheel", "zooms about the cursor; over the findings, scrolls them", A::NONE, {}},
        {Command::MOUSE, "middle drag", "pans", A::NONE, {}},
        {Command::MOUSE, "click a finding", "selects the entry it names", A::NONE, {}},
        {Command::KEYS,
         "1-9 0 - =",
         "choose the kind to place: player, bot, island, box, torch, throne, trophy, dot, dot line, fear, freeze "
         "and speed powerups",
         A::CHOOSE_KIND,
         {{'1'}, {'2'}, {'3'}, {'4'}, {'5'}, {'6'}, {'7'}, {'8'}, {'9'}, {'0'}, {'-'}, {'='}}},
        {Command::KEYS,
         "Enter",
         "type the selected entry's numbers (position, sizes, direction) in the panel; Enter sets them, refused as "
         "the game refuses them, and mirrored to its images while mirroring is on; Escape leaves them",
         A::TYPE_NUMBERS,
         {{EditorKey::ENTER}}},
        {Command::KEYS, "R, Shift+R", "turn the selected dinosaur left or right", A::ROTATE, {{'r'}, {'r', shift}}},
        {Command::KEYS,
         "[ ] , .",
         "make the selected prop narrower or wider along x, or along y, by 0.5 (by 0.1 with Shift, by 2 with Alt)",
         A::RESIZE,
         {{'[', 0, shift | alt}, {']', 0, shift | alt}, {',', 0, shift | alt}, {'.', 0, shift | alt}}},
        {Command::KEYS,
         "W, H",
         "widen the world or make it taller by 1 (by 5 with Alt)",
         A::WORLD_SIZE,
         {{'w', 0, alt}, {'h', 0, alt}}},
        {Command::KEYS,
         "Shift+W, Shift+H",
         "make the world narrower or lower; refused, naming them, while entries would be left outside",
         A::WORLD_SIZE,
         {{'w', shift, alt}, {'h', shift, alt}}},
        {Command::KEYS,
         "M",
         "mirror new entries and edits across the world's middle in x, in y, both or neither",
         A::MIRROR,
         {{'m', 0, shift}}},
        {Command::KEYS,
         "Delete, Backspace",
         "remove the selected entry, or the several selected, as one change",
         A::REMOVE,
         {{EditorKey::DELETE}, {EditorKey::BACKSPACE}}},
        {Command::KEYS,
         "Ctrl+C",
         "copy the selected entries to the clipboard file, ~/.cache/tarnwick-edit.clipboard, which every editor "
         "shares",
         A::COPY,
         {{'c', ctrl}}},
        {Command::KEYS,
         "Ctrl+V",
         "paste the clipboard's entries, the first at the cursor, as one change",
         A::PASTE,
         {{'v', ctrl}}},
        {Command::KEYS,
         "Ctrl+D",
         "duplicate the selected entries one unit along x, as one change",
         A::DUPLICATE,
         {{'d', ctrl}}},
        {Command::KEYS, "Ctrl+Z", "undo, as far back as the session goes", A::UNDO, {{'z', ctrl}}},
        {Command::KEYS, "Ctrl+Y, Ctrl+Shift+Z", "redo", A::REDO, {{'y', ctrl}, {'z', ctrl | shift}}},
        {Command::KEYS,
         "Ctrl+S",
         "save; an unchanged line is kept byte for byte, and a file changed on the disk since asks first",
         A::SAVE,
         {{'s', ctrl}}},
        {Command::KEYS,
         "Ctrl+Shift+S",
         "save under another name, typed in the panel (relative to the level's folder); the editor then edits that "
         "file",
         A::SAVE_AS,
         {{'s', ctrl | shift}}},
        {Command::KEYS,
         "Ctrl+O",
         "open another level, its name typed in the panel; unsaved work asks first",
         A::OPEN,
         {{'o', ctrl}}},
        {Command::KEYS,
         "Ctrl+N",
         "start a new level, its name typed in the panel, written at its first save; unsaved work asks first",
         A::NEW_LEVEL,
         {{'n', ctrl}}},
        {Command::KEYS,
         "G",
         "show or hide the grid (half a unit); positions snap to it while it shows",
         A::GRID,
         {{'g', 0, shift}}},
        {Command::KEYS, "F", "fit the whole world in the window", A::FIT, {{'f', 0, shift}}},
        {Command::KEYS,
         "arrow keys",
         "pan",
         A::PAN,
         {{EditorKey::LEFT}, {EditorKey::RIGHT}, {EditorKey::UP}, {EditorKey::DOWN}}},
        {Command::KEYS,
         "Page Up, Page Down",
         "scroll the findings",
         A::SCROLL,
         {{EditorKey::PAGE_UP}, {EditorKey::PAGE_DOWN}}},
        {Command::KEYS,
         "Tab",
         "show the level through the game's camera from the player's start; Tab again returns",
         A::CAMERA,
         {{EditorKey::TAB}}},
        {Command::KEYS,
         "P",
         "play a copy of the level in the game; its last line is shown when it ends",
         A::PLAY,
         {{'p'}}},
        {Command::KEYS,
         "Shift+P",
         "play a copy of the level with the player starting at the cursor; the level's own file is not touched",
         A::PLAY_HERE,
         {{'p', shift}}},
        {Command::KEYS,
         "A",
         "let the autopilot play the level in the background and report the tick it won or lost at",
         A::AUTOPILOT,
         {{'a', 0, shift}}},
        {Command::KEYS, "F1", "show or hide this list", A::HELP, {{EditorKey::F1}}},
        {Command::KEYS, "Escape", "quit; with unsaved changes the window asks first", A::QUIT, {{EditorKey::ESCAPE}}},
    };
    return commands;
}

// Letters must come in lower case with Shift given as a modifier, as the table has them. Returns
// null when no binding fits; if several did, the first row would win.
const Command* Commands::find(int key, int mods)
{
    for (const Command& c : all()) {
        for (const Command::Binding& b : c.bindings) {
            // Optional modifiers are masked out and the rest must match exactly. Alt+W fits the
            // row that widens the world, since Alt is optional there. Shift+W leaves Shift over,
            // fails that row and fits the one that narrows it. Ctrl+W fits neither.
            if (b.key == key && (mods & ~b.extra) == b.mods) {
                return &c;
            }
        }
    }
    return nullptr;
}

// Sets the text in two columns, the keys on the left and the wrapped description on the right,
// with the mouse group first.
std::vector<std::string> Commands::helpLines(std::size_t columns)
{
    std::vector<std::string> out;
    // The test comes before the subtraction because the numbers are unsigned. A width of 80 leaves
    // 58 for the description; at 42 or less it gets 20, and the lines may then run past the width
    // asked for.
    std::size_t room = columns > KEYS_COLUMN + 20 ? columns - KEYS_COLUMN : 20;
    for (Command::Group group : {Command::MOUSE, Command::KEYS}) {
        out.emplace_back(group == Command::MOUSE ? "Mouse:" : "Keys:");
        for (const Command& c : all()) {
            if (c.group != group) {
                continue;
            }
            std::string keys = "  " + c.keys;
            std::vector<std::string> lines = wrap(c.does, room);
            // At least one space must remain between the columns. "Ctrl+Y, Ctrl+Shift+Z" takes 22
            // characters with its indent, so it gets a line of its own and its description starts
            // on the next; a label of 21 with its indent still fits beside it.
            if (keys.size() + 1 > KEYS_COLUMN) {
                out.push_back(keys);
                keys.clear();
            }
            for (const std::string& line : lines) {
                // Pads the label to the column's width. From the second line on the label has been
                // cleared, so the same call yields 22 spaces and the description stays aligned.
                keys.resize(KEYS_COLUMN, ' ');
                out.push_back(keys + line);
                keys.clear();
            }
        }
    }
    return out;
}

// Writes a group as troff source for a manual page: a tagged paragraph per command, with the keys
// in bold as its tag and the description as its body.
std::string Commands::manual(Command::Group group)
{
    std::string out;
    for (const Command& c : all()) {
        if (c.group == group) {
            // Label and description are escaped separately because each is a text of its own,
            // while the requests around them must keep their plain dots.
            out += ".TP\n.B " + troff(c.keys) + "\n" + troff(c.does) + ".\n";
        }
    }
    return out;
}

// Breaks at the last space that fits, and returns at least one line even for an empty text, so
// helpLines() prints every command. The width must be 1 or more, since at 0 a word would never get
// shorter; helpLines() passes at least 20.
std::vector<std::string> Commands::wrap(const std::string& text, std::size_t columns)
{
    std::vector<std::string> out;
    std::string rest = text;
    while (rest.size() > columns) {
        // The search includes the position just past the width, so a word that ends exactly at the
        // edge stays. With a width of 4, "pans the map" is cut at 4, then at 3, giving "pans",
        // "the" and "map".
        std::size_t cut = rest.rfind(' ', columns);
        if (cut == std::string::npos || cut == 0) {
            // A word longer than the line is cut in the middle. A space found at 0 is treated the
            // same way, as it would give an empty line.
            cut = columns;
        }
        out.push_back(rest.substr(0, cut));
        // The space at the break is dropped, or the next line would start with it; after a cut
        // inside a word no character is lost. The index is valid because the cut is at most the
        // width and the rest is longer than that.
        rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
    }
    out.push_back(rest);
    return out;
}
