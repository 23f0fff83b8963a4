/*
 * Cuts text in memory into pieces as fgets would, keeping each line feed.
 */
#include "assets/ObjTextSource.h"

ObjTextSource::ObjTextSource(const char* text, std::size_t size) : text(text), size(size) {}

bool ObjTextSource::next(char (&piece)[PIECE_SIZE])
{
    if (position >= size) {
        return false;
    }
    int n = 0;
    // The last byte is left for the NUL, so a line of 100 characters, line feed included, comes as
    // 79 and then 21.
    while (n < PIECE_SIZE - 1 && position < size) {
        const char c = text[position++];
        piece[n++] = c;
        if (c == '\n') {
            break;
        }
    }
    piece[n] = '\0';
    return true;
}

void ObjTextSource::rewind()
{
    position = 0;
}
