#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "assets/SgiHeader.h"
#include "io/ReadError.h"

// An SGI image decoded into one pixel buffer. The game's texture loader
// decodes through here; nothing here touches OpenGL or trusts a size read
// from the file.
class SgiImage {
public:
    static constexpr std::size_t HEADER_VALUES_BYTES = 12;  // the six 16-bit values read
    static constexpr std::size_t DATA_OFFSET = 512;         // row tables or planes start here
    static constexpr std::size_t ROW_BUFFER_FACTOR = 256;   // a packed row may take 256 x width bytes
    static constexpr int MAX_SIDE = 4096;                   // largest width or height accepted

    // The six big-endian header values of the first 12 bytes.
    static SgiHeader parseHeader(const unsigned char* bytes);

    // Throws ReadError for channel counts other than 1, 3 or 4 (checked
    // first), wide channels and sizes of 0 or above MAX_SIDE.
    static void checkHeader(const SgiHeader& header, const std::string& path);

    // Decodes the packets of one run-length row of `length` bytes into exactly
    // `width` bytes of `row`; never reads or writes outside either buffer.
    // Returns the fault of a bad row: RUN_OVERFLOW, MISSING_END_PACKET or
    // SHORT_ROW.
    static std::optional<ReadError::Kind> decodeRunLengthRow(const unsigned char* packed, std::size_t length,
                                                             unsigned char* row, std::size_t width);

    // Decodes a whole file held in memory, or throws ReadError naming path
    // (line 0: images have no lines) and, for a bad row, the row and channel.
    static SgiImage decode(const unsigned char* data, std::size_t size, const std::string& path);
    // The same for the file at path; CANNOT_OPEN when it cannot be read.
    static SgiImage readFile(const std::string& path);

    int width = 0;
    int height = 0;
    int channels = 0;
    // Rows bottom first, each pixel's channel bytes in channel order, no padding.
    std::vector<unsigned char> pixels;
};
