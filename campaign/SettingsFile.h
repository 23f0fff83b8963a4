#pragma once

#include <ostream>
#include <string>

#include "campaign/Settings.h"

// The settings on disk, kept as the progress is: replaced whole, never
// rewritten in place; a file that cannot be read is set aside under a name
// no earlier one holds, and the defaults are used. Troubles are said on
// `err` and kept as a notice for the screen; none stops the game.
class SettingsFile {
public:
    // `path` is the file, "" when there is nowhere to keep settings.
    SettingsFile(std::string path, std::ostream& err);

    // $XDG_CONFIG_HOME/tarnwick/settings.txt, by default under ~/.config;
    // "" when neither that nor HOME is set.
    static std::string defaultPath();

    // The saved settings, or the defaults when there is no file, it had to
    // be set aside, or there is no path.
    Settings load();
    // Writes the settings; false (said once) when it cannot.
    bool save(const Settings& settings);

    const std::string& path() const { return file; }
    // The last trouble said and not yet taken, as one sentence for the
    // screen; "" when there is none. Taking it clears it.
    std::string takeNotice();

private:
    void say(const std::string& message);

    std::string file;
    std::ostream& err;
    std::string notice;
    bool saidCannotSave = false;
};
