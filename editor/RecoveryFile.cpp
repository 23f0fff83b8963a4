/*
 * Keeps a copy of unsaved work in a file named after the level plus .recover, timed by
 * pendingSince: changed starts the wait, isDue tests it, write and discard end it.
 */
#include "editor/RecoveryFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include "io/SafeFile.h"

RecoveryFile::RecoveryFile(const std::string& levelPath) : levelPath(levelPath), path(levelPath + ".recover") {}

bool RecoveryFile::isNewerThanLevel() const
{
    struct stat recovery;
    if (stat(path.c_str(), &recovery) != 0) {
        return false;
    }
    struct stat level;
    if (stat(levelPath.c_str(), &level) != 0) {
        return true;
    }
    if (recovery.st_mtim.tv_sec != level.st_mtim.tv_sec) {
        return recovery.st_mtim.tv_sec > level.st_mtim.tv_sec;
    }
    return recovery.st_mtim.tv_nsec > level.st_mtim.tv_nsec;
}

void RecoveryFile::changed(double now)
{
    // Later changes don't move the start, so steady editing can't put the write off.
    if (pendingSince < 0.0) {
        pendingSince = now;
    }
}

bool RecoveryFile::isDue(double now) const
{
    return pendingSince >= 0.0 && now - pendingSince >= INTERVAL;
}

void RecoveryFile::write(const std::string& text)
{
    SafeFile::write(path, text);
    // Not reached when the write throws, so the work stays due.
    pendingSince = -1.0;
}

void RecoveryFile::discard()
{
    unlink(path.c_str());
    pendingSince = -1.0;
}
