#pragma once

#include <string>

// Unsaved work written beside the level every INTERVAL seconds, so that a
// crash loses at most that much; removed when the level is saved or closed.
class RecoveryFile {
public:
    // Seconds of unsaved work between two writes.
    static constexpr double INTERVAL = 30.0;

    explicit RecoveryFile(const std::string& levelPath);

    const std::string& getPath() const { return path; }
    // Whether a recovery file exists that is newer than the level (or the
    // level is gone): work a crash left behind.
    bool isNewerThanLevel() const;

    // The document changed at time now (seconds on any steady clock).
    void changed(double now);
    // Whether unsaved work has waited INTERVAL seconds since it was last
    // written (or since the first change after a save).
    bool isDue(double now) const;
    // Writes the text safely and starts the wait again; throws
    // std::runtime_error when the write fails.
    void write(const std::string& text);
    // The level was saved or closed on purpose: nothing to recover.
    void discard();

private:
    std::string levelPath;
    std::string path;
    // When the oldest unwritten change was made; negative when there is none.
    double pendingSince = -1.0;
};
