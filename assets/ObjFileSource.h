#pragma once

#include <cstdio>

#include "assets/ObjLineSource.h"

// OBJ lines read with fgets from a file opened by the caller, who also closes it.
class ObjFileSource : public ObjLineSource {
public:
    explicit ObjFileSource(FILE* file);

    bool next(char (&piece)[PIECE_SIZE]) override;
    void rewind() override;

private:
    FILE* file = nullptr;
};
