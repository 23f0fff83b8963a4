/*
 * Splits an entry line into kind, numbers, direction and leftover words, and joins them again with
 * single spaces. read works left to right with one index, guided by the kind's numberCount and
 * hasDirection; text needs an entry whose kind has been found. The original spacing is not kept,
 * and numbers come back rounded to three decimals.
 */
#include "editor/EntryLine.h"

#include <cmath>
#include <cstdio>

#include "editor/EntryKind.h"
#include "io/TextTokens.h"

bool EntryLine::read(const std::string& text, EntryLine& entry)
{
    std::vector<std::string> words = TextTokens::split(text, TextTokens::WHITE_SPACE);
    if (words.empty()) {
        return false;
    }
    // Clears what an earlier read left, since the numbers are appended; a read that fails further
    // down leaves the entry partly filled.
    entry = EntryLine();
    entry.kind = EntryKind::find(words[0]);
    if (entry.kind == nullptr) {
        return false;
    }
    std::size_t next = 1;
    for (int i = 0; i < entry.kind->numberCount(); ++i) {
        double value = 0.0;
        if (next >= words.size() || TextTokens::parseFinite(words[next], value) != TextTokens::Number::FINITE) {
            return false;
        }
        entry.numbers.push_back(value);
        ++next;
    }
    if (entry.kind->hasDirection()) {
        if (next >= words.size()) {
            return false;
        }
        entry.direction = words[next++];
    }
    entry.rest.assign(words.begin() + static_cast<long>(next), words.end());
    return true;
}

std::string EntryLine::text() const
{
    std::string out = kind->keyword;
    for (double value : numbers) {
        out += ' ' + number(value);
    }
    if (!direction.empty()) {
        out += ' ' + direction;
    }
    for (const std::string& word : rest) {
        out += ' ' + word;
    }
    return out;
}

std::string EntryLine::number(double value)
{
    double rounded = std::round(value * 1000.0) / 1000.0;
    if (rounded == 0.0) {
        rounded = 0.0;  // no "-0"
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", rounded);
    std::string out = buffer;
    // The decimal point stops this loop, so 100.000 becomes "100." and then 100, not 1.
    while (out.back() == '0') {
        out.pop_back();
    }
    if (out.back() == '.') {
        out.pop_back();
    }
    return out;
}
