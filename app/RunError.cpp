/*
 * Builds the message of a refused file and keeps its path, line and reason for separate reading.
 */
#include "app/RunError.h"

#include <utility>

namespace {
std::string messageOf(const std::string& path, int line, const std::string& reason)
{
    if (line > 0) {
        return path + ":" + std::to_string(line) + ": " + reason;
    }
    return path + ": " + reason;
}
}  // namespace

// The base class is initialised first, so the message is built before the strings are moved away.
RunError::RunError(std::string path, int line, std::string reason)
    : std::runtime_error(messageOf(path, line, reason)), path(std::move(path)), line(line), reason(std::move(reason))
{
}

const std::string& RunError::getPath() const { return path; }
int RunError::getLine() const { return line; }
const std::string& RunError::getReason() const { return reason; }
