#pragma once

#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "replay/RunLog.h"

// The best run of each level, kept as a run file beside the progress
// ("ghost-HASH.run", by the level's hash) and replaced whole when bettered.
// A file that cannot be read, or was played on other contents, is left
// alone and said once; the level then has no ghost. Never stops the game.
class GhostFile {
public:
    // `folder` holds the files; "" keeps none. Messages go to `err`.
    GhostFile(std::string folder, std::ostream& err);

    // The folder of the progress file; "" for none.
    static std::string besideProgress(const std::string& progressPath);

    std::string pathFor(const std::string& hash) const;
    // The kept run of the level with this hash, or none.
    std::optional<RunLog> load(const std::string& hash);
    // Keeps a run's text for the level; false (said once) when it cannot.
    bool save(const std::string& hash, const std::string& text);

private:
    std::string folder;
    std::ostream& err;
    std::set<std::string> said;
};
