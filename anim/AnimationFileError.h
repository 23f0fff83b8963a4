#pragma once

#include <stdexcept>
#include <string>

// An animation file that no playback can use: which file, which line, why.
class AnimationFileError : public std::runtime_error {
public:
    AnimationFileError(const std::string& path, int line, const std::string& reason);

    const std::string& getPath() const { return path; }
    int getLine() const { return line; }
    const std::string& getReason() const { return reason; }

private:
    std::string path;
    int line;
    std::string reason;
};
