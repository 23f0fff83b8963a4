#pragma once

#include <string>
#include <vector>

// The words of a line of a text file and the numbers written in them, split
// and read the same way by every text reader of the game.
class TextTokens {
public:
    // Spaces and tabs only.
    static const char* const BLANKS;
    // All that a stream extraction skips: spaces, tabs, line and page breaks.
    static const char* const WHITE_SPACE;

    // The non-empty runs of characters between separators.
    static std::vector<std::string> split(const std::string& line, const char* separators);

    enum class Number { FINITE, NOT_A_NUMBER, OUT_OF_RANGE };

    // A whole token as a finite double in the notation a stream extraction
    // accepts: optional sign, digits with an optional fraction, optional
    // exponent. Words such as nan and inf, hex and trailing characters are
    // NOT_A_NUMBER; a magnitude a double cannot hold is OUT_OF_RANGE. The
    // value is set only for FINITE.
    static Number parseFinite(const std::string& token, double& value);
};
