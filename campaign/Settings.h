#pragma once

#include <istream>
#include <string>

// The player's choices the campaign keeps from one launch to the next.
//
// The text form, readable by hand:
//   tarnwick-settings 1
//   full-screen no
//   sound on
//   hud off
//   frame-rate 60
// Each setting is a name and a value, in any order; a setting left out keeps
// its default, and a name this version does not know (a later version's) is
// skipped. Blank lines and lines starting with # are skipped.
class Settings {
public:
    static const int MIN_FRAME_RATE = 20;  // ticks a second, as the - key's floor
    static const int MAX_FRAME_RATE = 60;  // ticks a second, as the + key's ceiling

    bool fullScreen = false;  // the window fills the screen
    bool sound = true;        // sound plays
    bool hud = false;         // the heads-up display shows
    int frameRate = 60;       // ticks a second, MIN_FRAME_RATE to MAX_FRAME_RATE

    // Throws ReadError (naming `path` and the line) for a missing header, a
    // setting without a value or with one it cannot read, a line too long.
    static Settings parse(std::istream& in, const std::string& path);
    std::string text() const;

    bool operator==(const Settings& other) const;
    bool operator!=(const Settings& other) const { return !(*this == other); }
};
