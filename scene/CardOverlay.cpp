/*
 * Lays out and draws a card in two passes over its lines: the first adds up the heights and finds
 * the widest listed line, the second draws the text downwards from the top of the block. The band
 * is drawn between them, so the text lies over it. Both passes take their metrics from lookOf(),
 * which keeps the band and the text in step.
 */
#include "scene/CardOverlay.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <string>

#include "scene/OverlayPass.h"

namespace {
// Pixels.
const int PADDING = 24;  // above the first line and below the last
const float BAND_COLOR[4] = {0.0f, 0.05f, 0.12f, 0.88f};

// Fixed-width letters keep the level list's columns straight.
struct Look {
    void* font;
    int lineHeight;  // from this line's baseline to the next one's
    int ascent;
    float colour[4];
};

Look lookOf(CardLine::Style style)
{
    switch (style) {
    case CardLine::Style::TITLE:
        return {GLUT_BITMAP_TIMES_ROMAN_24, 40, 18, {1.0f, 0.86f, 0.35f, 1.0f}};
    case CardLine::Style::CHOSEN:
        return {GLUT_BITMAP_9_BY_15, 22, 11, {1.0f, 1.0f, 0.55f, 1.0f}};
    case CardLine::Style::LOCKED:
        return {GLUT_BITMAP_9_BY_15, 22, 11, {0.55f, 0.6f, 0.65f, 1.0f}};
    case CardLine::Style::HINT:
        return {GLUT_BITMAP_HELVETICA_12, 26, 9, {0.75f, 0.85f, 0.95f, 1.0f}};
    case CardLine::Style::TEXT:
    default:
        return {GLUT_BITMAP_9_BY_15, 22, 11, {1.0f, 1.0f, 0.92f, 1.0f}};
    }
}

// The text should be a single line: glutBitmapString breaks at a newline, but the layout counts
// one lineHeight per entry.
int widthOf(const CardLine& line)
{
    return glutBitmapLength(lookOf(line.style).font, reinterpret_cast<const unsigned char*>(line.text.c_str()));
}

}  // namespace

void CardOverlay::draw(const std::vector<CardLine>& lines)
{
    if (lines.empty()) {
        return;
    }
    OverlayPass pass;
    int height = 0;
    int blockWidth = 0;
    for (const CardLine& line : lines) {
        height += lookOf(line.style).lineHeight;
        if (line.listed) {
            blockWidth = std::max(blockWidth, widthOf(line));
        }
    }
    // With a height of 600 and lines of 40 and 22, top is 331 + 24 = 355 and bottom 245, centred
    // on 300.
    const int top = (pass.height() + height) / 2 + PADDING;
    const int bottom = top - height - 2 * PADDING;
    glColor4fv(BAND_COLOR);
    glRectf(0.0f, static_cast<float>(bottom), static_cast<float>(pass.width()), static_cast<float>(top));

    int lineTop = top - PADDING;
    const int blockLeft = (pass.width() - blockWidth) / 2;
    for (const CardLine& line : lines) {
        const Look look = lookOf(line.style);
        const int left = line.listed ? blockLeft : (pass.width() - widthOf(line)) / 2;
        // The text takes the colour current when its raster position is set.
        glColor4fv(look.colour);
        // A raster position left of the viewport is invalid and would drop the whole string, so a
        // line that is too wide starts at 0. A 22-pixel line has its baseline 11 + 3 = 14 below
        // its top.
        glRasterPos2i(std::max(0, left), lineTop - look.ascent - (look.lineHeight - look.ascent) / 3);
        glutBitmapString(look.font, reinterpret_cast<const unsigned char*>(line.text.c_str()));
        lineTop -= look.lineHeight;
    }
}
