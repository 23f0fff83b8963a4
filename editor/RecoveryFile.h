#pragma once

#include <string>

// Unsaved work written beside the level every INTERVAL seconds, so that a
// crash loses at most that much; removed when the level is saved or closed.
// Work an earlier crash left, until its author has decided about it, is
// offered and never overwritten: this session then writes under another
// name (LEVEL.recover2, ...).
class RecoveryFile {
public:
    // Seconds of unsaved work between two writes.
    static constexpr double INTERVAL = 30.0;

    explicit RecoveryFile(const std::string& levelPath);

    // Where this session writes.
    const std::string& getPath() const { return path; }
    // Work a crash left behind when this session began, or "".
    const std::string& getOfferedPath() const { return offered; }
    // Whether this session's or the offered file exists and is newer than
    // the level (or the level is gone).
    bool isNewerThanLevel() const;
    // The offered work was restored: this session's writes now replace it.
    void takeOver();
    // The offered work was refused on purpose.
    void discardOffered();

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
    bool isNewer(const std::string& recovery) const;

    std::string levelPath;
    std::string path;
    std::string offered;
    // When the oldest unwritten change was made; negative when there is none.
    double pendingSince = -1.0;
};
