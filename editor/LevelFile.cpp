/*
 * Reads a level file whole, refuses what is not text, and remembers the bytes last read or saved,
 * so that a change made by someone else shows when contents are compared. The constructor sorts
 * out missing paths, folders and special files before reload reads anything. reload and
 * changedOnDisk both fetch the bytes through readDisk, but only reload takes them over as known.
 */
#include "editor/LevelFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "io/ReadError.h"
#include "io/SafeFile.h"

LevelFile::LevelFile(const std::string& levelPath) : path(levelPath)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        // A missing file leaves known empty and existed false, which isNew reports.
        if (errno == ENOENT) {
            return;
        }
        throw ReadError(ReadError::Kind::CANNOT_OPEN, path, 0, std::string("cannot be opened: ") + strerror(errno));
    }
    if (S_ISDIR(st.st_mode)) {
        throw ReadError(ReadError::Kind::NOT_TEXT, path, 0, "is a folder, so no level file");
    }
    if (!S_ISREG(st.st_mode)) {
        throw ReadError(ReadError::Kind::NOT_TEXT, path, 0, "is not a plain file, so not a level file");
    }
    reload();
}

void LevelFile::checkText(const std::string& bytes, const std::string& path)
{
    int line = 1;
    for (char c : bytes) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below 0x20,
        // so UTF-8 text would be refused without this cast.
        auto byte = static_cast<unsigned char>(c);
        if (byte == '\n') {
            ++line;
        } else if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\v' && byte != '\f') || byte == 0x7f) {
            throw ReadError(ReadError::Kind::NOT_TEXT, path, line,
                            "holds bytes that are not text (byte " + std::to_string(byte) +
                                "), so it is no level file");
        }
    }
}

std::string LevelFile::realPath(const std::string& path)
{
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) != nullptr) {
        return resolved;
    }
    // A link whose target does not exist yet: write where it points.
    char target[PATH_MAX];
    // readlink writes no terminator, so one byte is kept back for it.
    ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) {
        return path;
    }
    target[n] = '\0';
    std::string to(target);
    // A relative target counts from the link's own folder: levels/a.txt pointing to b.txt gives
    // levels/b.txt.
    if (to[0] != '/') {
        std::size_t slash = path.rfind('/');
        to = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + to;
    }
    return to;
}

bool LevelFile::readDisk(std::string& bytes) const
{
    if (!SafeFile::exists(path)) {
        return false;
    }
    try {
        bytes = SafeFile::read(path);
    } catch (const std::runtime_error& e) {
        throw ReadError(ReadError::Kind::READ_FAILED, path, 0, e.what());
    }
    return true;
}

bool LevelFile::changedOnDisk() const
{
    std::string bytes;
    bool exists = false;
    try {
        exists = readDisk(bytes);
    } catch (const ReadError&) {
        // A file that can't be read now counts as changed.
        return true;
    }
    return exists != existed || (exists && bytes != known);
}

bool LevelFile::isReadOnly() const
{
    // The mode, not access(): an author's read-only mark holds for root too.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

const std::string& LevelFile::reload()
{
    // Read into a local first: when the read or the check throws, known keeps its old bytes.
    std::string bytes;
    existed = readDisk(bytes);
    if (existed) {
        checkText(bytes, path);
    }
    known = bytes;
    return known;
}

void LevelFile::save(const std::string& bytes)
{
    // Written before known is updated, so a write that throws leaves the remembered bytes as they
    // were.
    SafeFile::write(realPath(path), bytes);
    known = bytes;
    existed = true;
}
