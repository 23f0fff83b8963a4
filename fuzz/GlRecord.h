#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <vector>

// What the stand-in GL and GLU calls of the fuzz build were handed since the
// last reset. The fuzzers link the game's loaders without a GL context; the
// stand-ins read every value and byte they get, as a driver would, so the
// sanitizers see those reads.
struct GlRecord {
    int polygonsBegun = 0;
    int polygonsEnded = 0;
    std::size_t vertexCalls = 0;
    int mipmapCalls = 0;
    GLint internalFormat = 0;
    GLsizei width = 0;
    GLsizei height = 0;
    GLenum format = 0;
    // The first width x height pixels of the buffer, rows without padding.
    std::vector<unsigned char> pixels;

    static GlRecord& current();
    static void reset();
};
