#pragma once

#include <ostream>
#include <string>

#include "campaign/Progress.h"

// The player's progress on disk. Saving replaces the file whole (a
// temporary file beside it, flushed, then renamed), so a crash or a kill
// leaves the old file or the new one, never a torn one. A file that cannot
// be read is set aside as "progress.txt.bad"; a folder that cannot be
// written is said once. Neither stops the game.
class ProgressFile {
public:
    // `path` is the file; messages go to `err`.
    ProgressFile(std::string path, std::ostream& err);

    // $XDG_DATA_HOME/tarnwick/progress.txt, by default under
    // ~/.local/share; "" when neither that nor HOME is set.
    static std::string defaultPath();

    // The saved progress, or none when there is no file yet or it had to be
    // set aside.
    Progress load();
    // Writes the progress; false (said once) when it cannot.
    bool save(const Progress& progress);
    // Removes the file; false when one is there and stays.
    bool forget();

    const std::string& path() const { return file; }

private:
    void sayCannotSave(const std::string& reason);

    std::string file;
    std::ostream& err;
    bool saidCannotSave = false;
};
