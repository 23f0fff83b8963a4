/*
 * Builds the printable line by putting the severity word before the reason.
 */
#include "check/Problem.h"

#include "io/ReadError.h"

std::string Problem::format() const
{
    return ReadError::located(path, line, (severity == ERROR ? "error: " : "warning: ") + reason);
}
