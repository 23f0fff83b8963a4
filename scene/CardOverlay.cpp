/*
 * Lays out the lines in two passes. The first turns each line into an image and sums the heights,
 * because the band and the first line's place depend on the total; the second places the images
 * from the top down and records where each landed. Heights count up from the bottom of the window,
 * so lineTop falls as the lines go down.
 */
#include "scene/CardOverlay.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>

#include "scene/OverlayPass.h"
#include "scene/TextImage.h"

namespace {
// Pixels at 600 high; OverlayPass::textScale grows them with the window.
const int PADDING = 24;  // above the first line and below the last
const int MARGIN = 16;   // the least room between a line and the window's sides
const float BAND_COLOR[4] = {0.0f, 0.05f, 0.12f, 0.88f};

// The level list's lines are fixed-width, so their columns stay straight.
struct Look {
    const char* family;
    bool bold;
    double pixels;  // the em
    int gap;        // below the line
    float colour[4];
};

Look lookOf(CardLine::Style style, bool listed)
{
    // Titles and notices keep their own family even in a list; the other styles switch to the
    // fixed-width one there.
    const char* body = listed ? TextImage::MONO : TextImage::SANS;
    switch (style) {
    case CardLine::Style::TITLE:
        return {TextImage::SERIF, true, 26.0, 12, {1.0f, 0.86f, 0.35f, 1.0f}};
    case CardLine::Style::CHOSEN:
        return {body, true, 15.0, 4, {1.0f, 1.0f, 0.55f, 1.0f}};
    case CardLine::Style::LOCKED:
        return {body, false, 15.0, 4, {0.55f, 0.6f, 0.65f, 1.0f}};
    case CardLine::Style::HINT:
        return {body, false, 13.0, 8, {0.75f, 0.85f, 0.95f, 1.0f}};
    case CardLine::Style::NOTICE:
        return {TextImage::SANS, true, 15.0, 4, {1.0f, 0.55f, 0.35f, 1.0f}};
    case CardLine::Style::TEXT:
    default:
        return {body, false, 15.0, 4, {1.0f, 1.0f, 0.92f, 1.0f}};
    }
}

}  // namespace

std::vector<CardOverlay::Span> CardOverlay::draw(const std::vector<CardLine>& lines)
{
    std::vector<Span> spans;
    if (lines.empty()) {
        return spans;
    }
    OverlayPass pass;
    const double scale = pass.textScale();
    // At scale 1 an 800-pixel window leaves 800 - 32 = 768; the floor of 1 covers a window
    // narrower than its margins.
    const int maxWidth = std::max(1, pass.width() - static_cast<int>(2 * MARGIN * scale));
    std::vector<TextImage> images;
    std::vector<int> gaps;
    int height = 0;
    int blockWidth = 0;
    for (const CardLine& line : lines) {
        const Look look = lookOf(line.style, line.listed);
        // An empty line keeps its height.
        images.emplace_back(line.text.empty() ? " " : line.text, look.family, look.bold, look.pixels * scale,
                            look.colour, maxWidth);
        gaps.push_back(static_cast<int>(look.gap * scale));
        height += images.back().height() + gaps.back();
        // The widest listed line sets the shared left edge, which centres the list as one block.
        if (line.listed) {
            blockWidth = std::max(blockWidth, images.back().width());
        }
    }
    const int padding = static_cast<int>(PADDING * scale);
    // In a 600-pixel window with 200 of text and 24 of padding, top is 400 + 24 = 424 and bottom
    // is 424 - 200 - 48 = 176, leaving 176 above and below.
    const int top = (pass.height() + height) / 2 + padding;
    const int bottom = top - height - 2 * padding;
    glColor4fv(BAND_COLOR);
    glRectf(0.0f, static_cast<float>(bottom), static_cast<float>(pass.width()), static_cast<float>(top));

    int lineTop = top - padding;
    const int blockLeft = (pass.width() - blockWidth) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextImage& image = images[i];
        const int left = lines[i].listed ? blockLeft : (pass.width() - image.width()) / 2;
        pass.image(image, std::max(0, left), lineTop);
        // One span per line in the caller's order, so an index into the spans is an index into
        // lines; the gaps belong to no span.
        spans.push_back({lineTop - image.height(), lineTop});
        lineTop -= image.height() + gaps[i];
    }
    return spans;
}
