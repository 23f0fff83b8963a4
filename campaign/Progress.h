#pragma once

#include <istream>
#include <string>
#include <vector>

#include "replay/MedalTargets.h"

// The levels a player has won and their best times. A level is known by its
// file's name and a hash of its contents, so an edited level starts afresh.
//
// The text form, readable by hand:
//   tarnwick-progress 1
//   won HASH BEST_MS NAME
// one "won" line a level: 16 hexadecimal digits of the file's hash, the best
// time in whole milliseconds of game time, and the file's name (the rest of
// the line). Blank lines and lines starting with # are skipped. A won level
// with a medal has a line after its "won" line:
//   medal HASH MEDAL NAME
// the medal's name ("gold"); a file without them reads as no medals.
class Progress {
public:
    struct Record {
        std::string hash;
        long bestMs = 0;
        std::string fileName;
        // The best medal any win of this version earned.
        Medal medal = Medal::NONE;
    };

    // The hash a level is known by: FNV-1a over its bytes, 16 hex digits.
    static std::string hashOf(const std::string& bytes);
    // The same for a file; "" when it cannot be read.
    static std::string hashOfFile(const std::string& path);

    // Throws ReadError (naming `path` and the line) for any line it cannot read.
    static Progress parse(std::istream& in, const std::string& path);
    std::string text() const;

    bool won(const std::string& fileName, const std::string& hash) const;
    // The best time in milliseconds, or -1 when the level is not won.
    long best(const std::string& fileName, const std::string& hash) const;
    // Records a win in this time; true when it is the level's first win or
    // beats its best. A record of an older version of the file is replaced.
    bool recordWin(const std::string& fileName, const std::string& hash, long ms);

    // The best medal earned, NONE when none or not won.
    Medal medal(const std::string& fileName, const std::string& hash) const;
    // Records a medal for a won level; true when it betters the one kept.
    bool recordMedal(const std::string& fileName, const std::string& hash, Medal medal);

    const std::vector<Record>& records() const { return entries; }

private:
    static void readMedal(Progress& progress, const std::vector<std::string>& words, const std::string& line,
                          int number, const std::string& path);
    const Record* find(const std::string& fileName, const std::string& hash) const;

    std::vector<Record> entries;
};
