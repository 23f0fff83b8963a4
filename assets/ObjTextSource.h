#pragma once

#include <cstddef>

#include "assets/ObjLineSource.h"

// OBJ lines read from text in memory, piece by piece exactly as from a file.
// The text is not copied and must outlive the source.
class ObjTextSource : public ObjLineSource {
public:
    ObjTextSource(const char* text, std::size_t size);

    bool next(char (&piece)[PIECE_SIZE]) override;
    void rewind() override;

private:
    const char* text = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
};
