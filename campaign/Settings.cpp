/*
 * Reads and writes the campaign's few settings as lines of a name and a value. parse starts from
 * the defaults and overwrites what the text names, so a missing line leaves its default and a
 * repeated one takes the last value. Unlike progress, one bad value refuses the whole text by
 * throwing. What text writes, parse can read back.
 */
#include "campaign/Settings.h"

#include <sstream>
#include <vector>

#include "io/ReadError.h"
#include "io/TextTokens.h"

namespace {
const char* const SETTINGS_HEADER = "tarnwick-settings 1";
const std::size_t MAX_SETTINGS_LINE = 1024;  // bytes: a settings line is a few words

// "yes"/"no" or "on"/"off"; false when the word is neither.
bool readSwitch(const std::string& word, bool& value)
{
    // Both pairs are taken for each switch, so "sound yes" works as well as "sound on".
    if (word == "yes" || word == "on") {
        value = true;
        return true;
    }
    if (word == "no" || word == "off") {
        value = false;
        return true;
    }
    return false;
}

bool readRate(const std::string& word, int& value)
{
    // Two characters at most, so the sum cannot overflow; "45" goes from 4 to 4 * 10 + 5 = 45,
    // while "+30" is too long.
    if (word.empty() || word.size() > 2) {
        return false;
    }
    int rate = 0;
    for (char c : word) {
        if (c < '0' || c > '9') {
            return false;
        }
        rate = rate * 10 + (c - '0');
    }
    if (rate < Settings::MIN_FRAME_RATE || rate > Settings::MAX_FRAME_RATE) {
        return false;
    }
    // Set only once the rate has passed the range, so a refused word leaves the old value alone.
    value = rate;
    return true;
}

const char* onOff(bool value)
{
    return value ? "on" : "off";
}
}  // namespace

Settings Settings::parse(std::istream& in, const std::string& path)
{
    Settings settings;
    std::string line;
    int number = 0;
    bool headerSeen = false;
    while (std::getline(in, line)) {
        ++number;
        // Checked before splitting, and for comments too, so an overlong line is refused whatever
        // it holds.
        if (line.size() > MAX_SETTINGS_LINE) {
            throw ReadError(ReadError::Kind::LINE_TOO_LONG, path, number, "the line is too long");
        }
        const std::vector<std::string> words = TextTokens::split(line, TextTokens::WHITE_SPACE);
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        if (!headerSeen) {
            // Compared by words, so extra white space around or between the two does no harm.
            if (words.size() != 2 || words[0] + " " + words[1] != SETTINGS_HEADER) {
                throw ReadError(ReadError::Kind::BAD_HEADER, path, number,
                                "does not start with \"" + std::string(SETTINGS_HEADER) + "\"");
            }
            headerSeen = true;
            continue;
        }
        const std::string& name = words[0];
        const bool known = name == "full-screen" || name == "sound" || name == "hud" || name == "frame-rate";
        // A name not known here is passed over before its values are counted, so a file with
        // further settings still reads.
        if (!known) {
            continue;
        }
        if (words.size() != 2) {
            throw ReadError(ReadError::Kind::MISSING_ARGUMENT, path, number, name + " takes one value");
        }
        const std::string& value = words[1];
        bool ok = true;
        if (name == "frame-rate") {
            ok = readRate(value, settings.frameRate);
        } else {
            // Picks the field to write into by reference; hud can be the last case because `known`
            // has ruled out other names.
            ok = readSwitch(value, name == "full-screen" ? settings.fullScreen
                                   : name == "sound"     ? settings.sound
                                                         : settings.hud);
        }
        if (!ok) {
            throw ReadError(ReadError::Kind::BAD_NUMBER, path, number,
                            name == "frame-rate" ? "frame-rate is not a whole number from 20 to 60"
                                                 : name + " is not on or off");
        }
    }
    // A read error also ends the loop, and must be told apart from a text that is merely empty.
    if (in.bad()) {
        throw ReadError(ReadError::Kind::READ_FAILED, path, 0, "could not be read");
    }
    if (!headerSeen) {
        throw ReadError(ReadError::Kind::BAD_HEADER, path, 0, "is empty");
    }
    return settings;
}

std::string Settings::text() const
{
    std::ostringstream out;
    out << "# Tarnwick's settings, kept from one campaign to the next.\n"
        << SETTINGS_HEADER << "\n"
        << "full-screen " << (fullScreen ? "yes" : "no") << "\n"
        << "sound " << onOff(sound) << "\n"
        << "hud " << onOff(hud) << "\n"
        << "frame-rate " << frameRate << "\n";
    return out.str();
}

bool Settings::operator==(const Settings& other) const
{
    // A setting added to parse and text has to be added here as well, or a change to it would
    // compare as equal.
    return fullScreen == other.fullScreen && sound == other.sound && hud == other.hud && frameRate == other.frameRate;
}
