#pragma once

#include <string>
#include <vector>

// One line of text laid out and painted by Pango with Cairo, anti-aliased,
// from UTF-8, into pixels an overlay uploads as a texture. No GL here.
class TextImage {
public:
    // The families the game's font package (fonts-dejavu-core) gives.
    static const char* const SANS;
    static const char* const SERIF;
    static const char* const MONO;

    // `text` in `family` at `pixels` high (the em), in `colour` (RGBA,
    // 0 to 1); a line wider than `maxWidth` pixels (when above 0) is cut
    // with an ellipsis. Bytes that are not UTF-8 are shown as such, never
    // dropped silently.
    TextImage(const std::string& text, const char* family, bool bold, double pixels, const float colour[4],
              int maxWidth);

    int width() const { return w; }
    int height() const { return h; }
    // Rows from the top to the baseline.
    int baseline() const { return base; }
    // Premultiplied RGBA, the top row first.
    const std::vector<unsigned char>& rgba() const { return bytes; }

private:
    int w = 0;
    int h = 0;
    int base = 0;
    std::vector<unsigned char> bytes;
};
