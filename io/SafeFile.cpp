#include "io/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace {

// Reads "path: what: the system's reason".
std::system_error failure(const std::string& path, const std::string& what, int error)
{
    return std::system_error(error, std::generic_category(), path + ": " + what);
}

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

void SafeFile::write(const std::string& path, const std::string& bytes)
{
    std::string folder = folderOf(path);
    std::string base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    std::string pattern = folder + "/." + base + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        throw failure(path, "cannot create a temporary file beside it", errno);
    }
    std::string temp(name.data());
    // The file keeps the mode it had, and its owner and group where the
    // system lets us; a new one gets the usual 0644 less the umask.
    struct stat old;
    mode_t mode = 0666;
    if (stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
        // Failing that, the group alone; failing both, it stays the writer's.
        if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            errno = 0;
        }
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }
    fchmod(fd, mode);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            int error = errno;
            close(fd);
            unlink(temp.c_str());
            throw failure(path, "cannot be written", error);
        }
        done += static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0) {
        int error = errno;
        close(fd);
        unlink(temp.c_str());
        throw failure(path, "cannot be flushed to the disk", error);
    }
    if (close(fd) != 0) {
        int error = errno;
        unlink(temp.c_str());
        throw failure(path, "cannot be written", error);
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        int error = errno;
        unlink(temp.c_str());
        throw failure(path, "cannot be replaced", error);
    }
    // The rename itself lasts once the folder is on the disk.
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

std::string SafeFile::read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        throw failure(path, "cannot be opened for reading", errno);
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        throw failure(path, "cannot be read", errno);
    }
    return bytes.str();
}

bool SafeFile::exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}
