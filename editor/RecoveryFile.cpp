/*
 * Chooses the file that takes this session's unsaved work and times the writes to it. The
 * constructor goes through the names from .recover to .recover9: the first that is newer than the
 * level is offered, and the first that is not becomes the path to write. changed starts the wait,
 * isDue tests it, and write or discard ends it.
 */
#include "editor/RecoveryFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include "io/SafeFile.h"

namespace {

// How many recovery files, each put off by a session, a level may gather.
const int MOST_KEPT = 9;

}  // namespace

RecoveryFile::RecoveryFile(const std::string& levelPath) : levelPath(levelPath)
{
    for (int i = 1; i <= MOST_KEPT; ++i) {
        std::string name = levelPath + ".recover" + (i == 1 ? std::string() : std::to_string(i));
        if (isNewer(name)) {
            offered = offered.empty() ? name : offered;
        } else if (path.empty()) {
            path = name;
        }
    }
    if (path.empty()) {
        // Every name holds undecided work: the last goes on being replaced.
        path = levelPath + ".recover" + std::to_string(MOST_KEPT);
    }
}

bool RecoveryFile::isNewerThanLevel() const
{
    return isNewer(path) || (!offered.empty() && isNewer(offered));
}

void RecoveryFile::takeOver()
{
    if (!offered.empty()) {
        // This session's own file is removed first, because path is about to name the offered one.
        unlink(path.c_str());
        path = offered;
        offered.clear();
    }
}

void RecoveryFile::discardOffered()
{
    if (!offered.empty()) {
        unlink(offered.c_str());
        offered.clear();
    }
}

bool RecoveryFile::isNewer(const std::string& recoveryPath) const
{
    struct stat recovery;
    if (stat(recoveryPath.c_str(), &recovery) != 0) {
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
    // Later changes keep the first time: with changes at 10 and 35, a write is due at 40, not 65.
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
    // If this throws, pendingSince stays set and the work still counts as unwritten.
    SafeFile::write(path, text);
    pendingSince = -1.0;
}

void RecoveryFile::discard()
{
    unlink(path.c_str());
    pendingSince = -1.0;
}
