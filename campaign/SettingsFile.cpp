/*
 * Finds, reads and writes the player's settings file, turning read and system errors into
 * messages. The path is fixed at construction, and an empty one makes load give the defaults and
 * save fail without a word. Both report through say, which prints the message and keeps it until
 * takeNotice collects it.
 */
#include "campaign/SettingsFile.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "io/ReadError.h"
#include "io/SafeFile.h"

namespace fs = std::filesystem;

SettingsFile::SettingsFile(std::string path, std::ostream& errors) : file(std::move(path)), err(errors) {}

std::string SettingsFile::defaultPath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative value is passed over as if unset, so a path built from this variable does not
    // depend on the directory the game starts in.
    if (config != nullptr && config[0] == '/') {
        return (fs::path(config) / "tarnwick" / "settings.txt").string();
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        return "";
    }
    return (fs::path(home) / ".config" / "tarnwick" / "settings.txt").string();
}

Settings SettingsFile::load()
{
    if (file.empty()) {
        return Settings();
    }
    SafeFile::removeLeftovers(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Settings();
    }
    try {
        return Settings::parse(in, file);
    } catch (const ReadError& e) {
        // The stream is closed first, so this code no longer holds the file open when setAside
        // moves it.
        in.close();
        try {
            say(std::string(e.what()) + "; it is kept as " + SafeFile::setAside(file) +
                " and the settings start from their defaults.");
        } catch (const std::system_error& failed) {
            say(std::string(e.what()) + "; the settings file could not be set aside (" + failed.code().message() +
                "), so the settings start from their defaults.");
        }
        return Settings();
    }
}

bool SettingsFile::save(const Settings& settings)
{
    if (file.empty()) {
        return false;
    }
    std::string reason;
    std::error_code failed;
    fs::create_directories(fs::path(file).parent_path(), failed);
    if (failed) {
        reason = failed.message();
    } else {
        try {
            SafeFile::write(file, settings.text());
            return true;
        } catch (const std::system_error& e) {
            reason = e.code().message();
        }
    }
    // The flag is never cleared, so later failures return false silently, even when their reason
    // differs.
    if (!saidCannotSave) {
        saidCannotSave = true;
        say("settings cannot be saved in " + fs::path(file).parent_path().string() + " (" + reason +
            "); play goes on.");
    }
    return false;
}

std::string SettingsFile::takeNotice()
{
    return std::exchange(notice, std::string());
}

void SettingsFile::say(const std::string& message)
{
    err << "tarnwick: " << message << std::endl;
    // A newer message replaces one not yet taken.
    notice = message;
    // toupper needs a value in unsigned char's range, which a negative plain char is not.
    notice[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(notice[0])));
}
