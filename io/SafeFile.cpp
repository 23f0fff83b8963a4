#include "io/SafeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <cerrno>
#include <cstring>
#include <ctime>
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
    // "a.lvl" gives ".", "/a.lvl" gives "/" and "d/a.lvl" gives "d".
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name write() gives its temporary file, less mkstemp's six characters.
std::string tempPrefix(const std::string& path)
{
    return "." + baseOf(path) + ".";
}

const std::size_t TEMP_SUFFIX = 6;  // mkstemp's XXXXXX
// Temporary files without a process in their name are an older version's;
// one younger than this may be a save that version is making.
const std::time_t UNOWNED_LEFTOVER_AGE_S = 60;

// The process a temporary file's name carries ("PID.XXXXXX" after the
// prefix), 0 for an older version's ("XXXXXX"), -1 for no temporary file.
long ownerOf(const std::string& rest)
{
    if (rest.size() == TEMP_SUFFIX) {
        return 0;
    }
    const std::size_t dot = rest.size() - TEMP_SUFFIX - 1;
    if (rest.size() < TEMP_SUFFIX + 2 || rest[dot] != '.' || dot > 9) {
        return -1;
    }
    long pid = 0;
    for (std::size_t i = 0; i < dot; ++i) {
        if (rest[i] < '0' || rest[i] > '9') {
            return -1;
        }
        pid = pid * 10 + (rest[i] - '0');
    }
    return pid > 0 ? pid : -1;
}

bool running(long pid)
{
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}
const int MOST_SET_ASIDE = 1000;  // names tried before giving up

}  // namespace

void SafeFile::write(const std::string& path, const std::string& bytes)
{
    std::string folder = folderOf(path);
    std::string pattern = folder + "/" + tempPrefix(path) + std::to_string(getpid()) + ".XXXXXX";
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
    // Folders count too, and a path that stat cannot reach counts as absent.
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string SafeFile::setAside(const std::string& path)
{
    for (int n = 1; n <= MOST_SET_ASIDE; ++n) {
        std::string aside = path + (n == 1 ? std::string() : "." + std::to_string(n)) + ".bad";
        // link() refuses a name already taken, where rename() would replace it.
        if (link(path.c_str(), aside.c_str()) == 0) {
            if (unlink(path.c_str()) != 0) {
                int error = errno;
                unlink(aside.c_str());
                throw failure(path, "cannot be set aside", error);
            }
            return aside;
        }
        if (errno == EEXIST) {
            continue;
        }
        if (errno != EPERM && errno != ENOTSUP && errno != EXDEV) {
            throw failure(path, "cannot be set aside", errno);
        }
        // A file system without hard links: a name found free is used.
        if (exists(aside)) {
            continue;
        }
        if (rename(path.c_str(), aside.c_str()) != 0) {
            throw failure(path, "cannot be set aside", errno);
        }
        return aside;
    }
    throw failure(path, "cannot be set aside: every name for it is taken", EEXIST);
}

int SafeFile::removeLeftovers(const std::string& path)
{
    const std::string folder = folderOf(path);
    const std::string prefix = tempPrefix(path);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return 0;
    }
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const long owner = ownerOf(name.substr(prefix.size()));
        if (owner < 0 || (owner > 0 && running(owner))) {
            continue;
        }
        const std::string leftover = folder + "/" + name;
        struct stat st;
        if (lstat(leftover.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            (owner == 0 && now - st.st_mtime < UNOWNED_LEFTOVER_AGE_S)) {
            continue;
        }
        if (unlink(leftover.c_str()) == 0) {
            ++removed;
        }
    }
    closedir(dir);
    return removed;
}
