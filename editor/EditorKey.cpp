/*
 * Rewrites a key and its modifiers in place, so that one key press has one form.
 */
#include "editor/EditorKey.h"

void EditorKey::normalise(int& key, int& mods)
{
    // Without CTRL, codes 8, 9 and 13 stay BACKSPACE, TAB and ENTER.
    if ((mods & CTRL) != 0 && key >= 1 && key <= 26) {
        key += 'a' - 1;
    }
    if (key >= 'A' && key <= 'Z') {
        key += 'a' - 'A';
        mods |= SHIFT;
    }
    const int shifted[] = {'{', '}', '<', '>'};
    const int plain[] = {'[', ']', ',', '.'};
    for (int i = 0; i < 4; ++i) {
        if (key == shifted[i]) {
            key = plain[i];
            mods |= SHIFT;
        }
    }
}
