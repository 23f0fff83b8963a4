#pragma once

#include <string>

// One finding of a tool about a file, printed the way compilers print theirs
// so that editors and CI can jump to it.
struct Problem {
    enum Severity { ERROR, WARNING };

    Severity severity = ERROR;
    std::string path;
    // 0 when the finding is about the whole file, for example one that cannot be opened.
    int line = 0;
    std::string reason;

    // "FILE:LINE: error: REASON" or "FILE:LINE: warning: REASON"; the line
    // is left out when it is 0.
    std::string format() const;
};
