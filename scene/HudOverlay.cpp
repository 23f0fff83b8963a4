#include "scene/HudOverlay.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <vector>

#include "app/Config.h"
#include "hud/HudFacts.h"
#include "scene/ColorSpec.h"
#include "scene/OverlayPass.h"

const float HudOverlay::TEXT_COLOR[4] = {1.0f, 1.0f, 0.92f, 1.0f};

namespace {
// Pixels.
const int MARGIN = 8;        // from the window's corner to the panel
const int PADDING = 6;       // from the panel's edge to the text
const int LINE_HEIGHT = 16;  // baseline to baseline
const int ASCENT = 10;       // the font's tallest letters above the baseline
const int DESCENT = 3;       // below the baseline
const int BAR_GAP = 8;       // between the effect's text and its bar
const int BAR_WIDTH = 64;    // a full effect
const int BAR_HEIGHT = 7;
const float PANEL_COLOR[4] = {0.0f, 0.0f, 0.0f, 0.55f};

void* const FONT = GLUT_BITMAP_HELVETICA_12;

const ColorSpec* effectColor(PowerupEffect effect)
{
    switch (effect) {
    case SPEED_EFFECT:
        return Config::SPEED_POWERUP_COLOR;
    case FREEZE_EFFECT:
        return Config::FREEZE_POWERUP_COLOR;
    default:
        return Config::FEAR_POWERUP_COLOR;
    }
}

int textWidth(const std::string& text)
{
    return glutBitmapLength(FONT, reinterpret_cast<const unsigned char*>(text.c_str()));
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

// The text takes the colour current when its raster position is set.
void text(int x, int baseline, const std::string& line)
{
    glRasterPos2i(x, baseline);
    glutBitmapString(FONT, reinterpret_cast<const unsigned char*>(line.c_str()));
}

void drawPanel(const HudFacts& facts, int viewportHeight)
{
    const std::vector<HudFacts::Line> lines = facts.lines();
    int width = 0;
    for (const HudFacts::Line& line : lines) {
        width = std::max(width, textWidth(line.text) + (line.isEffect ? BAR_GAP + BAR_WIDTH : 0));
    }
    const int height = ASCENT + (static_cast<int>(lines.size()) - 1) * LINE_HEIGHT + DESCENT;
    const int left = MARGIN;
    const int top = viewportHeight - MARGIN;
    glColor4fv(PANEL_COLOR);
    rectangle(left, top - height - 2 * PADDING, left + width + 2 * PADDING, top);

    const int x = left + PADDING;
    int baseline = top - PADDING - ASCENT;
    for (const HudFacts::Line& line : lines) {
        if (line.isEffect) {
            const ColorSpec* c = effectColor(facts.effect);
            // Lightened for the text, which a pure blue would leave hard to read.
            glColor4f(0.55f + 0.45f * c->r(), 0.55f + 0.45f * c->g(), 0.55f + 0.45f * c->b(), 1.0f);
            text(x, baseline, line.text);
            const float barLeft = static_cast<float>(x + textWidth(line.text) + BAR_GAP);
            glColor4f(c->r(), c->g(), c->b(), 1.0f);
            rectangle(barLeft, baseline, barLeft + static_cast<float>(BAR_WIDTH * facts.effectShare),
                      baseline + BAR_HEIGHT);
            glColor4fv(HudOverlay::TEXT_COLOR);
            glBegin(GL_LINE_LOOP);
            glVertex2f(barLeft - 0.5f, baseline - 0.5f);
            glVertex2f(barLeft + BAR_WIDTH + 0.5f, baseline - 0.5f);
            glVertex2f(barLeft + BAR_WIDTH + 0.5f, baseline + BAR_HEIGHT + 0.5f);
            glVertex2f(barLeft - 0.5f, baseline + BAR_HEIGHT + 0.5f);
            glEnd();
        } else {
            glColor4fv(HudOverlay::TEXT_COLOR);
            text(x, baseline, line.text);
        }
        baseline -= LINE_HEIGHT;
    }
}
}  // namespace

void HudOverlay::draw(const HudFacts& facts)
{
    OverlayPass pass;
    drawPanel(facts, pass.height());
}
