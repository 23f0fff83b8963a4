#pragma once

#include <string>

// Writes that a crash, a full disk or a power cut cannot tear: the bytes go
// to a temporary file in the same folder (".NAME.PID.XXXXXX"), are flushed
// to the disk, and the file is renamed over the old one, which is left
// untouched on any failure. The new file keeps the old one's mode, and its
// owner where it can.
class SafeFile {
public:
    SafeFile() = delete;

    // Throws std::system_error: what() names the path and the step that
    // failed, code() holds the system's reason.
    static void write(const std::string& path, const std::string& bytes);
    // The whole file; throws std::runtime_error when it cannot be read.
    static std::string read(const std::string& path);
    static bool exists(const std::string& path);

    // Moves a file that cannot be read out of the way, under the first of
    // PATH.bad, PATH.2.bad, PATH.3.bad ... that is free, so nothing set
    // aside earlier is overwritten. Returns the new name; throws
    // std::system_error when the file stays where it was.
    static std::string setAside(const std::string& path);
    // Removes the temporary files that writes of `path` killed midway left
    // beside it: those of a process no longer running, and those of older
    // versions, which carry no process, once a minute old. Returns how many
    // were removed.
    static int removeLeftovers(const std::string& path);
};
