/*
 * Formats a problem as one line of text, leaving out the line number unless it is above 0.
 */
#include "cli/Problem.h"

std::string Problem::format() const
{
    std::string where = line > 0 ? path + ":" + std::to_string(line) : path;
    return where + ": " + (severity == ERROR ? "error: " : "warning: ") + reason;
}
