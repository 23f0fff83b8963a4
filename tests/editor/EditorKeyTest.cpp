/*
 * Checks the editor's key table by sending raw key codes with their modifiers through
 * EditorKey::normalise and then Commands::find, comparing the action of the row found, and by
 * checking that a few unbound keys find no row.
 */
#include <gtest/gtest.h>

#include "editor/Commands.h"
#include "editor/EditorKey.h"

TEST(EditorKeyTest, KeysAsGlutTypesThemFindTheRowsThatNameThem)
{
    using A = Command::Action;
    const int shift = EditorKey::SHIFT;
    const int ctrl = EditorKey::CTRL;
    const int alt = EditorKey::ALT;
    struct Case {
        int key;
        int mods;
        A action;
    };
    // Ctrl+letters come as control characters, capitals with Shift, and
    // Shift+[ as {; Tab, Enter and Backspace are control characters too,
    // but without Ctrl held.
    const Case cases[] = {
        {26, ctrl, A::UNDO},
        {26, ctrl | shift, A::REDO},
        {25, ctrl, A::REDO},
        {19, ctrl, A::SAVE},
        {19, ctrl | shift, A::SAVE_AS},
        {15, ctrl, A::OPEN},
        {14, ctrl, A::NEW_LEVEL},
        {'R', shift, A::ROTATE},
        {'r', 0, A::ROTATE},
        {'{', shift, A::RESIZE},
        {'>', shift, A::RESIZE},
        {']', alt, A::RESIZE},
        {'W', shift, A::WORLD_SIZE},
        {'w', alt, A::WORLD_SIZE},
        {'P', shift, A::PLAY_HERE},
        {'p', 0, A::PLAY},
        {'G', shift, A::GRID},
        {9, 0, A::CAMERA},
        {13, 0, A::TYPE_NUMBERS},
        {8, 0, A::REMOVE},
        {27, 0, A::QUIT},
        {'=', 0, A::CHOOSE_KIND},
        {EditorKey::F1, 0, A::HELP},
        {EditorKey::PAGE_DOWN, 0, A::SCROLL},
    };
    for (const Case& c : cases) {
        // normalise works on its arguments in place, hence the copies: the messages below still
        // show the raw values from the table.
        int key = c.key;
        int mods = c.mods;
        EditorKey::normalise(key, mods);
        const Command* found = Commands::find(key, mods);
        // Stops the test on a miss, since the next line reads through the pointer.
        ASSERT_NE(found, nullptr) << c.key << " " << c.mods;
        EXPECT_EQ(found->action, c.action) << c.key << " " << c.mods;
    }
    // Keys no row binds do nothing.
    const int unbound[] = {'q', 'x', 'z'};
    // A bare z finds nothing, while Ctrl+Z, code 26 in the table above, is undo.
    for (int key : unbound) {
        int mods = 0;
        EditorKey::normalise(key, mods);
        EXPECT_EQ(Commands::find(key, mods), nullptr) << key;
    }
}
