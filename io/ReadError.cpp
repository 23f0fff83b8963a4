/*
 * Carries a refusal as an exception whose text the base class composes first, before path and
 * reason are moved into the members.
 */
#include "io/ReadError.h"

#include <utility>

ReadError::ReadError(Kind kind, std::string path, int line, std::string reason)
    : std::runtime_error(located(path, line, reason)),
      kind(kind),
      path(std::move(path)),
      line(line),
      reason(std::move(reason))
{
}

std::string ReadError::located(const std::string& path, int line, const std::string& reason)
{
    return path + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + reason;
}
