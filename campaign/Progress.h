#pragma once

#include <istream>
#include <string>
#include <vector>

#include "io/ReadError.h"
#include "replay/MedalTargets.h"

// The levels a player has won, their best times and medals. Being won
// follows a level's file name, so an edited level keeps the levels after it
// open; the best time and medal follow a hash of its contents, so an edited
// level's best starts afresh.
//
// The text form, readable by hand:
//   tarnwick-progress 1
//   won HASH BEST_MS NAME
// one "won" line a level: 16 hexadecimal digits of the hash of the version
// the best time belongs to, the best time in whole milliseconds of game
// time, and the file's name (the rest of the line). Blank lines and lines
// starting with # are skipped. A won level with a medal has a line after its
// "won" line:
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

    // Throws ReadError (naming `path`) when the text is not progress at all:
    // no header, or it could not be read. A line it cannot read, or a second
    // line for a level already read, is skipped and its error added to
    // `skipped`; the other lines are kept.
    static Progress parse(std::istream& in, const std::string& path, std::vector<ReadError>& skipped);
    std::string text() const;

    // True once any version of the file has been won.
    bool won(const std::string& fileName) const;
    // The best time of this version in milliseconds, or -1 when this
    // version has not been won.
    long best(const std::string& fileName, const std::string& hash) const;
    // Records a win in this time; true when it is this version's first win
    // or beats its best. A win of another version replaces the record.
    bool recordWin(const std::string& fileName, const std::string& hash, long ms);

    // The best medal earned, NONE when none or not won.
    Medal medal(const std::string& fileName, const std::string& hash) const;
    // Records a medal for a won level; true when it betters the one kept.
    bool recordMedal(const std::string& fileName, const std::string& hash, Medal medal);

    const std::vector<Record>& records() const { return entries; }

private:
    static void readMedal(Progress& progress, const std::vector<std::string>& words, const std::string& line,
                          int number, const std::string& path);
    const Record* find(const std::string& fileName) const;

    std::vector<Record> entries;
};
