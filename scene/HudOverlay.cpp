/*
 * Draws the facts' lines of text on a translucent panel, going over the lines twice. The first
 * pass makes each line's image and adds up the panel's size; the panel is then drawn, and the
 * second pass lays the images over it from the top down. The effect's line also gets a bar, filled
 * by the effect's remaining share as the facts give it. One OverlayPass lives through the whole
 * drawing and supplies the scale, the height and the image drawing.
 */
#include "scene/HudOverlay.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "app/Config.h"
#include "hud/HudFacts.h"
#include "scene/ColorSpec.h"
#include "scene/OverlayPass.h"
#include "scene/TextImage.h"

const float HudOverlay::TEXT_COLOR[4] = {1.0f, 1.0f, 0.92f, 1.0f};

namespace {
// Pixels at 600 high; OverlayPass::textScale grows them with the window.
const int MARGIN = 8;         // from the window's corner to the panel
const int PADDING = 6;        // from the panel's edge to the text
const int LINE_GAP = 1;       // between one line's box and the next
const double TEXT_PX = 12.0;  // the em
const int BAR_GAP = 8;        // between the effect's text and its bar
const int BAR_WIDTH = 64;     // a full effect
const int BAR_HEIGHT = 7;
const float PANEL_COLOR[4] = {0.0f, 0.0f, 0.0f, 0.55f};

const ColorSpec* effectColor(PowerupEffect effect)
{
    switch (effect) {
    case SPEED_EFFECT:
        return Config::SPEED_POWERUP_COLOR;
    case FREEZE_EFFECT:
        return Config::FREEZE_POWERUP_COLOR;
    // Every other value lands here too; the colour shows only on a line marked as the effect's.
    default:
        return Config::FEAR_POWERUP_COLOR;
    }
}

void rectangle(float x0, float y0, float x1, float y1)
{
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

// Runs half a pixel outside the fill, through the centres of the pixels around it: a bar from 100
// to 164 gets its sides at 99.5 and 164.5.
void barOutline(float left, float bottom, float width, float height)
{
    glBegin(GL_LINE_LOOP);
    glVertex2f(left - 0.5f, bottom - 0.5f);
    glVertex2f(left + width + 0.5f, bottom - 0.5f);
    glVertex2f(left + width + 0.5f, bottom + height + 0.5f);
    glVertex2f(left - 0.5f, bottom + height + 0.5f);
    glEnd();
}

void drawPanel(const OverlayPass& pass, const HudFacts& facts)
{
    const double scale = pass.textScale();
    // The cast drops the fraction, which keeps edges on whole pixels: at scale 1.5 a bar height of
    // 7 gives 10.
    const auto px = [scale](int pixels) { return static_cast<int>(pixels * scale); };
    const std::vector<HudFacts::Line> lines = facts.lines();
    const ColorSpec* c = effectColor(facts.effect);
    // Lightened for the text, which a pure blue would leave hard to read.
    const float effectText[4] = {0.55f + 0.45f * c->r(), 0.55f + 0.45f * c->g(), 0.55f + 0.45f * c->b(), 1.0f};
    std::vector<TextImage> images;
    int width = 0;
    int height = 0;
    for (const HudFacts::Line& line : lines) {
        images.emplace_back(line.text, TextImage::SANS, false, TEXT_PX * scale,
                            line.isEffect ? effectText : HudOverlay::TEXT_COLOR, 0);
        // The widest line decides, the bar and its gap included: at scale 1 an effect text 90 wide
        // needs 90 + 8 + 64 = 162.
        width = std::max(width, images.back().width() + (line.isEffect ? px(BAR_GAP + BAR_WIDTH) : 0));
        height += images.back().height() + px(LINE_GAP);
    }
    const int left = px(MARGIN);
    // Heights count upwards from the bottom, so the lines below are placed by subtracting.
    const int top = pass.height() - px(MARGIN);
    glColor4fv(PANEL_COLOR);
    rectangle(left, top - height - 2 * px(PADDING), left + width + 2 * px(PADDING), top);

    const int x = left + px(PADDING);
    int lineTop = top - px(PADDING);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextImage& image = images[i];
        pass.image(image, x, lineTop);
        if (lines[i].isEffect) {
            const float barLeft = static_cast<float>(x + image.width() + px(BAR_GAP));
            // The bar stands on the text's baseline rather than on the bottom of its image.
            const float barBottom = static_cast<float>(lineTop - image.baseline());
            const float barWidth = static_cast<float>(px(BAR_WIDTH));
            const float barHeight = static_cast<float>(px(BAR_HEIGHT));
            glColor4f(c->r(), c->g(), c->b(), 1.0f);
            // At scale 1 a share of 0.25 fills 16 of the 64 pixels; the outline keeps the full
            // width.
            rectangle(barLeft, barBottom, barLeft + static_cast<float>(barWidth * facts.effectShare),
                      barBottom + barHeight);
            glColor4fv(HudOverlay::TEXT_COLOR);
            barOutline(barLeft, barBottom, barWidth, barHeight);
        }
        lineTop -= image.height() + px(LINE_GAP);
    }
}
}  // namespace

void HudOverlay::draw(const HudFacts& facts)
{
    OverlayPass pass;
    drawPanel(pass, facts);
}
