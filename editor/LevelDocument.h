#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A level file as the lines it holds, byte for byte: an unchanged document
// writes back exactly the bytes it was read from, and a change touches only
// its own line. Line i of the file is lines()[i - 1]. A file whose lines all
// end with CR LF keeps that ending on every line.
class LevelDocument {
public:
    LevelDocument() = default;
    static LevelDocument fromText(const std::string& text);

    std::string text() const;
    const std::vector<std::string>& lines() const { return lineTexts; }
    std::size_t lineCount() const { return lineTexts.size(); }
    // The text of 1-based line n.
    const std::string& line(int n) const;

    // Where a new entry goes (0-based): after the last entry, before the
    // blank line at which the game stops reading, so that it is read.
    std::size_t endOfEntries() const;

    void setLine(int n, const std::string& text);
    // Inserts before 0-based index i.
    void insertLine(std::size_t i, const std::string& text);
    void eraseLine(int n);

    bool operator==(const LevelDocument& other) const;
    bool operator!=(const LevelDocument& other) const { return !(*this == other); }

private:
    std::vector<std::string> lineTexts;
    // Whether the last line ends with a newline, as nearly every file does.
    bool finalNewline = true;
    // Every line ends with CR LF: the lines are kept without the CR and
    // every line written, changed or new, gets it back.
    bool crlf = false;
};
