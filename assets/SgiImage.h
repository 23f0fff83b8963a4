#pragma once

#include <cstddef>
#include <vector>

#include "assets/SgiHeader.h"
#include "assets/SgiProblem.h"

// An SGI image decoded into one pixel buffer, and the checks and run-length
// decoding that the texture loader shares. Nothing here touches OpenGL or
// trusts a size read from the file.
class SgiImage {
public:
    static constexpr std::size_t HEADER_VALUES_BYTES = 12;  // the six 16-bit values read
    static constexpr std::size_t DATA_OFFSET = 512;         // row tables or planes start here
    static constexpr std::size_t ROW_BUFFER_FACTOR = 256;   // row buffers hold 256 x width bytes
    static constexpr int MAX_SIDE = 4096;                   // largest width or height accepted

    // The six big-endian header values of the first 12 bytes.
    static SgiHeader parseHeader(const unsigned char* bytes);

    // Refuses channel counts other than 1, 3 or 4 (checked first), wide
    // channels and sizes of 0 or above MAX_SIDE.
    static SgiProblem checkHeader(const SgiHeader& header);

    // Decodes the packets of one run-length row of `length` bytes into exactly
    // `width` bytes of `row`; never reads or writes outside either buffer.
    static SgiError decodeRunLengthRow(const unsigned char* packed, std::size_t length, unsigned char* row,
                                       std::size_t width);

    // Decodes a whole file held in memory; on a problem the image is left
    // empty and the problem is returned.
    static SgiProblem decode(const unsigned char* data, std::size_t size, SgiImage& image);

    int width = 0;
    int height = 0;
    int channels = 0;
    // Rows bottom first, each pixel's channel bytes in channel order, no padding.
    std::vector<unsigned char> pixels;
};
