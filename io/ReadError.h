#pragma once

#include <stdexcept>
#include <string>

// Why one of the game's file readers refused a file: the kind of fault, the
// file, the line (0 when the fault belongs to the file as a whole) and a
// one-line reason that does not repeat the file name. The readers' cores
// throw it; their callers turn it into the game's own messages and codes.
class ReadError : public std::runtime_error {
public:
    enum class Kind {
        // Any file.
        CANNOT_OPEN,
        READ_FAILED,
        LINE_TOO_LONG,
        BAD_NUMBER,
        OUT_OF_MEMORY,
        // A folder, or bytes that are not text, where a text file belongs.
        NOT_TEXT,
        // Level files.
        UNKNOWN_ENTITY,
        BAD_DIRECTION,
        MISSING_ARGUMENT,
        NO_WIDTH_YET,
        MISSING_ENTRY,
        TOO_MANY_DOTS,
        // Animation files.
        NO_FRAMES,
        BAD_TIME,
        FIRST_TIME_NOT_ZERO,
        TIME_DECREASES,
        FIELD_COUNT_DIFFERS,
        TOO_FEW_FIELDS,
        // OBJ models.
        COUNTS_DIFFER,
        BAD_FACE,
        BAD_INDEX,
        MISSING_NUMBERS,
        TOO_MANY_ENTRIES,
        // SGI images.
        TRUNCATED_HEADER,
        UNSUPPORTED_CHANNELS,
        WIDE_CHANNELS,
        BAD_SIZE,
        TRUNCATED_TABLES,
        ROW_BEYOND_END,
        ROW_TOO_LONG,
        RUN_OVERFLOW,
        MISSING_END_PACKET,
        SHORT_ROW,
        // Recorded runs.
        NOT_A_RUN,
        BAD_HEADER,
        BAD_TICK,
        BAD_EVENT,
        AFTER_END,
        OTHER_LEVEL,
    };

    // what() reads "path:line: reason", or "path: reason" for line 0.
    ReadError(Kind kind, std::string path, int line, std::string reason);

    // "path:line: reason", or "path: reason" for line 0: how every finding
    // about a file is printed, so that editors can jump to it.
    static std::string located(const std::string& path, int line, const std::string& reason);

    Kind getKind() const { return kind; }
    const std::string& getPath() const { return path; }
    int getLine() const { return line; }
    const std::string& getReason() const { return reason; }

private:
    Kind kind;
    std::string path;
    int line;
    std::string reason;
};
