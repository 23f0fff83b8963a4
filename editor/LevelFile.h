#pragma once

#include <string>

// The level on disk as the editor holds it: where its bytes really live (a
// symbolic link's target), what they were when last read or written, and
// so whether someone else has changed them since. Saving replaces the real
// file safely, keeping its mode and owner.
class LevelFile {
public:
    // A missing file is a new level; a folder or bytes that are not text
    // throw ReadError (NOT_TEXT), a file that cannot be read ReadError
    // (CANNOT_OPEN or READ_FAILED).
    explicit LevelFile(const std::string& path);

    // The core of the check, on bytes: throws ReadError (NOT_TEXT) naming
    // the line of the first byte no level text holds (a NUL, a control
    // character).
    static void checkText(const std::string& bytes, const std::string& path);
    // Where writing the path lands: a symbolic link's final target, or the
    // path itself.
    static std::string realPath(const std::string& path);

    const std::string& getPath() const { return path; }
    bool isNew() const { return !existed; }
    // The bytes as last read or written.
    const std::string& getText() const { return known; }

    // Whether the file on disk now holds other bytes than those (or is gone,
    // or appeared).
    bool changedOnDisk() const;
    // Whether the file exists and its mode lets nobody write it.
    bool isReadOnly() const;
    // Reads the file again and takes its bytes as known; throws as opening does.
    const std::string& reload();
    // Writes the bytes to the real file; throws std::system_error.
    void save(const std::string& bytes);

private:
    // The bytes on disk, or false when there is no file.
    bool readDisk(std::string& bytes) const;

    std::string path;
    std::string known;
    bool existed = false;
};
