/*
 * Turns keyframe text into a list of frames and stops at the first broken rule by throwing
 * ReadError with the path and line. readFile opens the file and hands the stream to read, which
 * takes one line at a time, splits it into tokens, converts the time and then the values, and
 * checks each frame against the ones before it. A caller therefore gets either a complete list
 * with at least one frame or an exception, and no partial result.
 */
#include "anim/FrameReader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "io/ReadError.h"
#include "io/TextTokens.h"

namespace {

// A token as it may be quoted in a one-line message.
std::string quoted(const std::string& token)
{
    // Longer tokens are cut here and marked with dots, and bytes outside printable ASCII become
    // question marks, so file content cannot break up the message.
    const std::size_t shown = 24;
    std::string out = "\"";
    for (std::size_t i = 0; i < token.size() && i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(token[i]);
        out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (token.size() > shown) {
        out += "...";
    }
    return out + "\"";
}

// A whole token as a finite double.
double parseNumber(const std::string& token, const std::string& path, int lineNo)
{
    double value = 0.0;
    switch (TextTokens::parseFinite(token, value)) {
    case TextTokens::Number::FINITE:
        return value;
    case TextTokens::Number::OUT_OF_RANGE:
        throw ReadError(ReadError::Kind::BAD_NUMBER, path, lineNo, quoted(token) + " is out of range");
    case TextTokens::Number::NOT_A_NUMBER:
        // Leaves the switch for the throw below it.
        break;
    }
    throw ReadError(ReadError::Kind::BAD_NUMBER, path, lineNo, quoted(token) + " is not a number");
}

// Seconds to whole milliseconds, rounded up, within the accepted range.
unsigned long toMilliseconds(double seconds, const std::string& path, int lineNo)
{
    // 0.0334 seconds gives 33.4 and becomes 34. A time less than one millisecond below zero rounds
    // up to 0 and passes the sign check.
    const double ms = std::ceil(seconds * 1000.0);
    if (ms < 0.0) {
        throw ReadError(ReadError::Kind::BAD_TIME, path, lineNo, "the frame time is negative");
    }
    // Must come before the cast, since converting a double that does not fit the integer type is
    // undefined. A product that overflowed to infinity is caught here too.
    if (ms > static_cast<double>(FrameReader::MAX_TIME_MS)) {
        throw ReadError(ReadError::Kind::BAD_TIME, path, lineNo, "the frame time is too large");
    }
    return static_cast<unsigned long>(ms);
}

}  // namespace

std::vector<std::unique_ptr<Frame>> FrameReader::read(std::istream& in, const std::string& path, int minFields)
{
    std::vector<std::unique_ptr<Frame>> frames;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Files with CRLF line ends leave the carriage return on the line; it goes first so that
        // it does not count towards the length.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Only a "#" in the first column marks a comment. The test precedes the length check, so a
        // comment may be of any length.
        if (!line.empty() && line[0] == '#') {
            continue;
        }
        if (line.size() > MAX_LINE_LENGTH) {
            throw ReadError(ReadError::Kind::LINE_TOO_LONG, path, lineNo,
                            "the frame line is longer than " + std::to_string(MAX_LINE_LENGTH) + " characters");
        }
        const std::vector<std::string> tokens = TextTokens::split(line, TextTokens::BLANKS);
        if (tokens.empty()) {
            continue;
        }
        const unsigned long timeMS = toMilliseconds(parseNumber(tokens[0], path, lineNo), path, lineNo);
        const int numFields = static_cast<int>(tokens.size() - 1);
        if (frames.empty()) {
            // Compared after rounding, so a first time of 0.0004 seconds has become 1 and is
            // refused.
            if (timeMS != 0) {
                throw ReadError(ReadError::Kind::FIRST_TIME_NOT_ZERO, path, lineNo,
                                "the first frame's time is " + tokens[0] + ", it must be 0");
            }
            // Checked on the first frame only, because later frames must match its field count.
            if (numFields < minFields) {
                throw ReadError(ReadError::Kind::TOO_FEW_FIELDS, path, lineNo,
                                "the frame has " + std::to_string(numFields) + " values after its time, at least " +
                                    std::to_string(minFields) + " are needed");
            }
        } else {
            // Equal times are accepted; only a step back is refused.
            if (timeMS < frames.back()->getTimeInMS()) {
                throw ReadError(ReadError::Kind::TIME_DECREASES, path, lineNo,
                                "the frame time " + tokens[0] + " is earlier than the previous frame's");
            }
            if (numFields != frames.front()->getNumFields()) {
                throw ReadError(ReadError::Kind::FIELD_COUNT_DIFFERS, path, lineNo,
                                "the frame has " + std::to_string(numFields) +
                                    " values after its time, the first frame has " +
                                    std::to_string(frames.front()->getNumFields()));
            }
        }
        auto frame = std::make_unique<Frame>(numFields);
        frame->setTimeInMS(timeMS);
        for (int j = 0; j < numFields; ++j) {
            frame->getFields()[j] = parseNumber(tokens[static_cast<std::size_t>(j) + 1], path, lineNo);
        }
        frames.push_back(std::move(frame));
    }
    // getline ends the loop both at the end of the file and on a failed read, and bad() tells the
    // two apart. Without this check a read error would pass as a shorter file.
    if (in.bad()) {
        throw ReadError(ReadError::Kind::READ_FAILED, path, lineNo + 1, "the file could not be read");
    }
    if (frames.empty()) {
        throw ReadError(ReadError::Kind::NO_FRAMES, path, lineNo + 1, "the file ends before its first frame line");
    }
    return frames;
}

std::vector<std::unique_ptr<Frame>> FrameReader::readFile(const std::string& path, int minFields)
{
    std::error_code ec;
    std::ifstream in;
    // A directory opens as a stream on some systems but holds no lines.
    if (!std::filesystem::is_directory(path, ec)) {
        in.open(path);
    }
    if (!in.is_open()) {
        throw ReadError(ReadError::Kind::CANNOT_OPEN, path, 0, "could not be opened");
    }
    return read(in, path, minFields);
}
