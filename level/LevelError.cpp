/*
 * Carries a level fault as an exception: the caller supplies the finished message, while kind,
 * path, line and reason stay available separately.
 */
#include "level/LevelError.h"

#include <utility>

LevelError::LevelError(Kind kind, std::string path, int line, std::string reason,
                       const std::string& message)
    : std::runtime_error(message), kind(kind), path(std::move(path)), line(line), reason(std::move(reason))
{
}

LevelError::Kind LevelError::getKind() const { return kind; }
const std::string& LevelError::getPath() const { return path; }
int LevelError::getLine() const { return line; }
const std::string& LevelError::getReason() const { return reason; }
