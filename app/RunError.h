#pragma once

#include <stdexcept>
#include <string>

// Why a recorded run was refused: the file, the line (0 for the whole file)
// and what is wrong. what() is "FILE:LINE: REASON", or "FILE: REASON".
class RunError : public std::runtime_error {
public:
    RunError(std::string path, int line, std::string reason);

    const std::string& getPath() const;
    int getLine() const;
    const std::string& getReason() const;

private:
    std::string path;
    int line = 0;
    std::string reason;
};
