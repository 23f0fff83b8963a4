/*
 * Splits a level's bytes into lines and joins them again without loss, keeping the final newline
 * and the CR LF ending as two flags beside the lines. fromText sets the flags and text applies
 * them, so edits in between deal with bare lines. line, setLine and eraseLine count from 1, while
 * endOfEntries returns a 0-based position that insertLine takes as it is.
 */
#include "editor/LevelDocument.h"

#include <cassert>

#include "io/TextTokens.h"
#include "level/LevelParser.h"

LevelDocument LevelDocument::fromText(const std::string& text)
{
    LevelDocument document;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // Text after the last newline is a line without an ending: "a\nb" and "a\nb\n" both give
        // two lines, and only finalNewline tells them apart.
        if (end == std::string::npos) {
            document.lineTexts.push_back(text.substr(start));
            document.finalNewline = false;
            break;
        }
        document.lineTexts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The last line has no ending of its own when the file ends without one.
    std::size_t ended = document.lineTexts.size() - (document.finalNewline ? 0 : 1);
    // A single line ending in a bare LF turns this off for the whole file; the CRs then stay in
    // the line texts, so mixed endings survive unchanged.
    bool allCrlf = ended > 0;
    for (std::size_t i = 0; i < ended; ++i) {
        const std::string& line = document.lineTexts[i];
        allCrlf = allCrlf && !line.empty() && line.back() == '\r';
    }
    if (allCrlf) {
        document.crlf = true;
        for (std::size_t i = 0; i < ended; ++i) {
            document.lineTexts[i].pop_back();
        }
    }
    return document;
}

std::string LevelDocument::text() const
{
    std::string out;
    for (std::size_t i = 0; i < lineTexts.size(); ++i) {
        out += lineTexts[i];
        if (i + 1 < lineTexts.size() || finalNewline) {
            out += crlf ? "\r\n" : "\n";
        }
    }
    return out;
}

const std::string& LevelDocument::line(int n) const
{
    assert(n >= 1 && static_cast<std::size_t>(n) <= lineTexts.size());
    return lineTexts[static_cast<std::size_t>(n - 1)];
}

std::size_t LevelDocument::endOfEntries() const
{
    for (std::size_t i = 0; i < lineTexts.size(); ++i) {
        // The game stops at a blank line, and after a line too long to read.
        if (lineTexts[i].find_first_not_of(TextTokens::WHITE_SPACE) == std::string::npos) {
            return i;
        }
        if (lineTexts[i].size() > LevelParser::MAX_LINE_LENGTH) {
            return i + 1;
        }
    }
    return lineTexts.size();
}

// The text is stored as given, so it must carry no line ending: a newline inside it would become
// two lines at the next read.
void LevelDocument::setLine(int n, const std::string& text)
{
    assert(n >= 1 && static_cast<std::size_t>(n) <= lineTexts.size());
    lineTexts[static_cast<std::size_t>(n - 1)] = text;
}

void LevelDocument::insertLine(std::size_t i, const std::string& text)
{
    assert(i <= lineTexts.size());
    lineTexts.insert(lineTexts.begin() + static_cast<long>(i), text);
}

void LevelDocument::eraseLine(int n)
{
    assert(n >= 1 && static_cast<std::size_t>(n) <= lineTexts.size());
    lineTexts.erase(lineTexts.begin() + (n - 1));
}

bool LevelDocument::operator==(const LevelDocument& other) const
{
    return lineTexts == other.lineTexts && finalNewline == other.finalNewline && crlf == other.crlf;
}
