#pragma once

#include <ostream>
#include <string>

#include "campaign/Progress.h"

// The player's progress on disk. Saving replaces the file whole (a
// temporary file beside it, flushed, then renamed), so a crash or a kill
// leaves the old file or the new one, never a torn one; the temporary files
// of a killed save are removed at the next load. A file with lines that
// cannot be read is set aside under a name no earlier one holds, and what
// could be read is kept. None of this stops the game: each trouble is said
// on `err` and kept as a notice for the screen.
class ProgressFile {
public:
    // `path` is the file, "" when there is nowhere to keep progress;
    // messages go to `err`.
    ProgressFile(std::string path, std::ostream& err);

    // $XDG_DATA_HOME/tarnwick/progress.txt, by default under
    // ~/.local/share; "" when neither that nor HOME is set.
    static std::string defaultPath();

    // The saved progress, or none when there is no file yet, it had to be
    // set aside whole, or there is no path.
    Progress load();
    // Writes the progress; false (said once) when it cannot.
    bool save(const Progress& progress);
    // Removes the file; false (said) when one is there and stays, or there
    // is no path.
    bool forget();

    const std::string& path() const { return file; }
    // The last trouble said and not yet taken, as one sentence for the
    // screen; "" when there is none. Taking it clears it.
    std::string takeNotice();

private:
    void say(const std::string& message);
    void sayCannotSave(const std::string& reason);

    std::string file;
    std::ostream& err;
    std::string notice;
    bool saidCannotSave = false;
};
