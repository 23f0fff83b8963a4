/*
 * Cuts a line into words and turns a word into a finite double, leaving it to the caller to report
 * a fault.
 */
#include "io/TextTokens.h"

#include <charconv>
#include <cmath>
#include <system_error>

const char* const TextTokens::BLANKS = " \t";
const char* const TextTokens::WHITE_SPACE = " \t\n\v\f\r";

std::vector<std::string> TextTokens::split(const std::string& line, const char* separators)
{
    std::vector<std::string> tokens;
    std::size_t start = line.find_first_not_of(separators);
    while (start != std::string::npos) {
        // The last token may run to the end of the line; end is then npos, which also stops the
        // loop.
        const std::size_t end = line.find_first_of(separators, start);
        tokens.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : line.find_first_not_of(separators, end);
    }
    return tokens;
}

TextTokens::Number TextTokens::parseFinite(const std::string& token, double& value)
{
    const char* first = token.data();
    const char* last = token.data() + token.size();
    // from_chars ignores the locale but refuses the leading plus a stream takes.
    if (first != last && *first == '+') {
        ++first;
        // Without this check "+-5" would pass as -5, since from_chars accepts the minus.
        if (first == last || *first == '+' || *first == '-') {
            return Number::NOT_A_NUMBER;
        }
    }
    double parsed = 0.0;
    const std::from_chars_result r = std::from_chars(first, last, parsed, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        return Number::OUT_OF_RANGE;
    }
    // "12x" fails because parsing stops at the x, "inf" because it parses but is not finite.
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(parsed)) {
        return Number::NOT_A_NUMBER;
    }
    value = parsed;
    return Number::FINITE;
}
