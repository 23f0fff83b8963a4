#pragma once

#include <string>

// A mark beside the level (LEVEL.lock, holding the process id) that one
// editor has it open, so that a second one opening it can tell the author.
// The mark of a process that no longer runs counts for nothing.
class LevelLock {
public:
    explicit LevelLock(const std::string& levelPath);
    // Removes the mark if it is this process's.
    ~LevelLock();
    LevelLock(const LevelLock&) = delete;
    LevelLock& operator=(const LevelLock&) = delete;

    const std::string& getPath() const { return path; }
    // Whether this editor holds the mark.
    bool isHeld() const { return held; }
    // The id of the other running editor that holds it, or 0.
    long getOtherProcess() const { return other; }

private:
    // The running process whose id the mark holds, or 0.
    long holder() const;

    std::string path;
    bool held = false;
    long other = 0;
};
