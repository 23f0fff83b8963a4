#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "anim/Frame.h"
#include "io/ReadError.h"

// Parsing core of the keyframe files: one frame per line, the time in seconds
// first, then the values; "#" starts a comment line, blank lines are skipped.
class FrameReader {
public:
    // Longest frame line, without its line end.
    static constexpr std::size_t MAX_LINE_LENGTH = 1023;
    // Latest frame time accepted, in milliseconds.
    static constexpr unsigned long MAX_TIME_MS = 2147483647UL;

    // Returns every frame of the stream in file order, or throws
    // ReadError naming path and line when the file has no frame, a
    // token is not a number, a line is too long, the first time is not 0,
    // times decrease, field counts differ or a frame has fewer than
    // minFields values.
    static std::vector<std::unique_ptr<Frame>> read(std::istream& in, const std::string& path, int minFields = 0);
    // The same for the file at path; a file that cannot be opened throws
    // ReadError of kind CANNOT_OPEN.
    static std::vector<std::unique_ptr<Frame>> readFile(const std::string& path, int minFields = 0);
};
