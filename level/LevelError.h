#pragma once

#include <stdexcept>
#include <string>

// Why a level file was refused: the file, the line (0 when the file could not
// be opened) and what is wrong. what() is the one-line message for stderr.
class LevelError : public std::runtime_error {
public:
    enum Kind {
        CANNOT_OPEN,
        UNKNOWN_ENTITY,
        BAD_DIRECTION,
        BAD_NUMBER,
        MISSING_ARGUMENT,
        LINE_TOO_LONG,
        NO_WIDTH_YET,
        MISSING_ENTRY,
        TOO_MANY_DOTS,
        READ_FAILED
    };

    LevelError(Kind kind, std::string path, int line, std::string reason, const std::string& message);

    Kind getKind() const;
    const std::string& getPath() const;
    int getLine() const;
    const std::string& getReason() const;

private:
    Kind kind = READ_FAILED;
    std::string path;
    int line = 0;
    std::string reason;
};
