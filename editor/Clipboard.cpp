/*
 * Keeps the copied entries in one file per user, at a path worked out anew from the environment on
 * each call, so that editors with the same environment share it.
 */
#include "editor/Clipboard.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "io/SafeFile.h"

std::string Clipboard::path()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A relative value is ignored, as the XDG rules ask; it would also name a different file for
    // each working directory.
    if (cache != nullptr && cache[0] == '/') {
        return std::string(cache) + "/tarnwick-edit.clipboard";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "/tmp") + "/.cache/tarnwick-edit.clipboard";
}

void Clipboard::write(const std::string& text)
{
    // The cache folder may not exist yet, and the file cannot be created without it.
    std::filesystem::create_directories(std::filesystem::path(path()).parent_path());
    SafeFile::write(path(), text);
}

std::string Clipboard::read()
{
    if (!SafeFile::exists(path())) {
        return std::string();
    }
    return SafeFile::read(path());
}
