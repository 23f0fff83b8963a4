/*
 * Hands out fgets pieces; a read error ends them just as the end of the file does.
 */
#include "assets/ObjFileSource.h"

ObjFileSource::ObjFileSource(FILE* file) : file(file) {}

bool ObjFileSource::next(char (&piece)[PIECE_SIZE])
{
    return std::fgets(piece, PIECE_SIZE, file) != nullptr;
}

void ObjFileSource::rewind()
{
    std::rewind(file);
}
