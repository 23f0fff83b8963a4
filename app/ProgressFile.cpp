/*
 * Keeps the player's progress in one text file, by default under the user's data folder. Loading
 * gives fresh progress when the file cannot be opened or parsed, and moves an unparsable one aside
 * first. Saving writes a temporary file and renames it over the real one, so a failed write leaves
 * the old progress in place. Failures are reported on the error stream or by the return value, and
 * play can go on.
 */
#include "app/ProgressFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "io/ReadError.h"

namespace fs = std::filesystem;

namespace {
// Writes all the bytes, however the kernel splits them.
bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part: if 60 of 100 bytes go out, the next round sends the
        // remaining 40 from offset 60.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

ProgressFile::ProgressFile(std::string path, std::ostream& errors) : file(std::move(path)), err(errors) {}

std::string ProgressFile::defaultPath()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    // Only an absolute path is accepted here; anything else falls through to HOME.
    if (data != nullptr && data[0] == '/') {
        return (fs::path(data) / "tarnwick" / "progress.txt").string();
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        // An empty string tells the caller that no place could be worked out.
        return "";
    }
    return (fs::path(home) / ".local" / "share" / "tarnwick" / "progress.txt").string();
}

Progress ProgressFile::load()
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Progress();
    }
    try {
        return Progress::parse(in, file);
    } catch (const ReadError& e) {
        in.close();
        const std::string aside = file + ".bad";
        std::error_code failed;
        // On POSIX this replaces a ".bad" file left by an earlier failure, so just the latest is
        // kept.
        fs::rename(file, aside, failed);
        if (failed) {
            err << "tarnwick: " << e.what() << "; the progress file could not be set aside (" << failed.message()
                << "), so progress starts afresh." << std::endl;
        } else {
            err << "tarnwick: " << e.what() << "; it is kept as " << aside << " and progress starts afresh."
                << std::endl;
        }
        return Progress();
    }
}

bool ProgressFile::save(const Progress& progress)
{
    const fs::path target(file);
    std::error_code failed;
    fs::create_directories(target.parent_path(), failed);
    if (failed) {
        sayCannotSave(failed.message());
        return false;
    }
    // The temporary file sits beside the target because rename cannot cross file systems.
    std::string name = file + ".XXXXXX";
    std::vector<char> temp(name.begin(), name.end());
    // mkstemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
    temp.push_back('\0');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        sayCannotSave(std::strerror(errno));
        return false;
    }
    // The data is flushed before the rename, so that the real name does not come to point at
    // contents still unwritten.
    const bool written = writeAll(fd, progress.text()) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temp.data(), file.c_str()) != 0) {
        const int why = written && closed ? errno : writeError;
        ::unlink(temp.data());
        sayCannotSave(std::strerror(why));
        return false;
    }
    // The rename itself lasts once the folder is flushed too.
    const int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place here, so a folder that cannot be opened does not fail the
    // save.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// A file that does not exist counts as success, since remove then sets no error.
bool ProgressFile::forget()
{
    std::error_code failed;
    fs::remove(file, failed);
    return !failed;
}

void ProgressFile::sayCannotSave(const std::string& reason)
{
    // The message appears once per object, however many saves fail.
    if (saidCannotSave) {
        return;
    }
    saidCannotSave = true;
    err << "tarnwick: progress cannot be saved in " << fs::path(file).parent_path().string() << " (" << reason
        << "); play goes on." << std::endl;
}
