#include "editor/LevelLock.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

LevelLock::LevelLock(const std::string& levelPath) : path(levelPath + ".lock")
{
    // Two tries: the second after clearing a dead process's mark.
    for (int attempt = 0; attempt < 2 && !held; ++attempt) {
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            std::string pid = std::to_string(getpid()) + "\n";
            held = write(fd, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size());
            close(fd);
            return;
        }
        if (errno != EEXIST) {
            // A folder we cannot write: no mark, and no one to warn.
            return;
        }
        other = holder();
        if (other == getpid()) {
            // An old mark under our own, reused id.
            other = 0;
            held = true;
            return;
        }
        if (other != 0) {
            return;
        }
        unlink(path.c_str());
    }
}

LevelLock::~LevelLock()
{
    if (held && holder() == getpid()) {
        unlink(path.c_str());
    }
}

long LevelLock::holder() const
{
    std::ifstream in(path);
    long pid = 0;
    if (!(in >> pid) || pid <= 0) {
        return 0;
    }
    // EPERM: it runs, as someone else.
    if (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) {
        return pid;
    }
    return 0;
}
