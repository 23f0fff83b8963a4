#pragma once

#include <cstddef>
#include <string>

// The ways an SGI image file can fail the subset the game reads.
enum class SgiError {
    NONE,
    TRUNCATED_HEADER,      // the file ends before the header values
    UNSUPPORTED_CHANNELS,  // a channel count other than 1, 3 or 4
    WIDE_CHANNELS,         // more than one byte per channel
    BAD_SIZE,              // a width or height of 0 or above SgiImage::MAX_SIDE
    TRUNCATED_TABLES,      // the run-length row tables run past the end of the file
    ROW_BEYOND_END,        // a row's bytes run past the end of the file
    ROW_TOO_LONG,          // a packed row longer than the packed-row buffer
    RUN_OVERFLOW,          // the packets of a row give more than width bytes
    MISSING_END_PACKET,    // the packed row ends before its end packet
    SHORT_ROW,             // the packets of a row give fewer than width bytes
    OUT_OF_MEMORY,
};

// One problem found in an SGI file: its kind and a one-line reason without
// the file name. The default value means no problem.
struct SgiProblem {
    SgiError error = SgiError::NONE;
    std::string reason;
    int channelCount = 0;  // the count refused by UNSUPPORTED_CHANNELS

    bool ok() const { return error == SgiError::NONE; }

    // A problem of the file as a whole.
    static SgiProblem inFile(SgiError error, int width, int height, int channels, int bytesPerChannel);
    // A problem of row y of channel z; length is the packed row's length.
    static SgiProblem inRow(SgiError error, int y, int z, std::size_t width, std::size_t length);
};
