#pragma once

#include <memory>
#include <string>

class LevelFile;
class LevelLock;
class RecoveryFile;

// The level's file and what keeps the work on it safe: the lock beside it
// that tells a second editor, the recovery file of unsaved work, and what
// the author allowed for the save under way (broken lines left out, a file
// changed on disk or read-only replaced).
class EditorFiles {
public:
    // What a save needs allowed first, in the order it is asked.
    enum class Ask { NOTHING, DROPS, CHANGED_ON_DISK, READ_ONLY };

    // Takes the lock and looks for an earlier session's recovery file.
    explicit EditorFiles(std::unique_ptr<LevelFile> file);
    // Lets the lock go.
    ~EditorFiles();
    EditorFiles(const EditorFiles&) = delete;
    EditorFiles& operator=(const EditorFiles&) = delete;

    const std::string& getPath() const;
    bool isNew() const;
    // The id of another running editor on the level, or 0.
    long otherEditor() const;
    // The recovery file an earlier session left, or "".
    const std::string& offeredRecovery() const;

    // The first thing a save of a level that drops lines (or not) needs
    // allowed and has not been, or NOTHING.
    Ask check(bool dropsLines) const;
    void allow(Ask what);
    // The save under way was given up: what was allowed is asked again.
    void forgetAllowed();
    // Writes the bytes to the level; what was allowed is asked again next
    // time and the recovery file goes. Throws std::runtime_error.
    void save(const std::string& bytes);
    // The level's bytes from the disk again; throws as opening does.
    std::string reload();
    // Whether the level on disk changed since it was read or written, and
    // this was not said already; noticed once until the next save or reload.
    bool noticeChangeOnDisk();

    // The work changed at `now` (steady seconds).
    void changed(double now);
    // Whether unsaved work has waited long enough to be written beside
    // the level; keepUnsaved writes it, throwing std::runtime_error when
    // the write fails.
    bool isRecoveryDue(double now) const;
    void keepUnsaved(const std::string& text);
    // The earlier session's work was restored, or refused.
    void tookOffered();
    void discardOffered();
    std::string readOffered() const;
    // The work was saved or given up on purpose: nothing to recover.
    void discardRecovery();

private:
    std::unique_ptr<LevelFile> file;
    std::unique_ptr<LevelLock> lock;
    std::unique_ptr<RecoveryFile> recovery;
    bool allowedDrops = false;
    bool allowedOverwrite = false;
    bool allowedReadOnly = false;
    bool diskNoticed = false;
};
