/*
 * Maps a level's hash to a run file in one folder, reading and writing it whole. Both directions
 * check the hash before building a path, and catch their failures. They share one set of reported
 * paths, so repeats stay silent.
 */
#include "campaign/GhostFile.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "io/ReadError.h"
#include "io/SafeFile.h"

namespace fs = std::filesystem;

GhostFile::GhostFile(std::string place, std::ostream& errors) : folder(std::move(place)), err(errors) {}

std::string GhostFile::besideProgress(const std::string& progressPath)
{
    // A bare name such as "progress.txt" has no parent, so it also gives "" and keeps no ghosts.
    return progressPath.empty() ? "" : fs::path(progressPath).parent_path().string();
}

std::string GhostFile::pathFor(const std::string& hash) const
{
    return (fs::path(folder) / ("ghost-" + hash + ".run")).string();
}

std::optional<RunLog> GhostFile::load(const std::string& hash)
{
    if (folder.empty() || !RunLog::isHash(hash) || !SafeFile::exists(pathFor(hash))) {
        return std::nullopt;
    }
    const std::string path = pathFor(hash);
    try {
        RunLog run = RunLog::parseFile(path);
        // A mismatch throws into the catch below, so it is reported like an unreadable file.
        if (run.levelHash != hash) {
            throw ReadError(ReadError::Kind::OTHER_LEVEL, path, 0, "was played on another level");
        }
        return run;
    } catch (const ReadError& e) {
        if (said.insert(path).second) {
            err << "tarnwick: " << e.what() << "; the level is played without its ghost." << std::endl;
        }
    }
    return std::nullopt;
}

bool GhostFile::save(const std::string& hash, const std::string& text)
{
    if (folder.empty() || !RunLog::isHash(hash)) {
        return false;
    }
    std::error_code failed;
    fs::create_directories(folder, failed);
    try {
        // An existing folder sets no error here.
        if (failed) {
            throw std::system_error(failed, folder);
        }
        SafeFile::write(pathFor(hash), text);
        return true;
    } catch (const std::system_error& e) {
        // Keyed by folder, so failed saves for three levels give one message; load reports per
        // file.
        if (said.insert(folder).second) {
            err << "tarnwick: the best run cannot be kept in " << folder << " (" << e.code().message()
                << "); play goes on." << std::endl;
        }
    }
    return false;
}
