/*
 * Lays the text out twice with the same settings: once on a throwaway surface to learn its size,
 * then on a surface of exactly that size, where it is painted. The painted pixels are then
 * repacked into RGBA bytes, which with the size and baseline are all that remains; the Pango,
 * Cairo and GLib objects are released before the constructor returns.
 */
#include "scene/TextImage.h"

#include <cairo.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>

const char* const TextImage::SANS = "DejaVu Sans";
const char* const TextImage::SERIF = "DejaVu Serif";
const char* const TextImage::MONO = "DejaVu Sans Mono";

namespace {
// Bytes that are not UTF-8 are shown as U+FFFD: Pango refuses invalid text.
std::string validUtf8(const std::string& text)
{
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        return text;
    }
    gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string result(fixed);
    g_free(fixed);
    return result;
}

// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* layoutOn(cairo_t* cr, const std::string& text, const char* family, bool bold, double pixels, int maxWidth)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Absolute sizes are in Pango units, PANGO_SCALE to a pixel, so the screen's font resolution
    // does not affect them: 20 pixels are passed as 20 * 1024.
    pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    const std::string valid = validUtf8(text);
    pango_layout_set_text(layout, valid.data(), static_cast<int>(valid.size()));
    if (maxWidth > 0) {
        pango_layout_set_width(layout, maxWidth * PANGO_SCALE);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
    return layout;
}
}  // namespace

TextImage::TextImage(const std::string& text, const char* family, bool bold, double pixels, const float colour[4],
                     int maxWidth)
{
    // Measured on a scratch surface, then painted on one of the right size.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    PangoLayout* layout = layoutOn(measure, text, family, bold, pixels, maxWidth);
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // Empty text can measure 0 wide; at least one pixel keeps the surface and the buffer
    // non-empty.
    w = std::max(1, logical.width);
    h = std::max(1, logical.height);
    base = pango_layout_get_baseline(layout) / PANGO_SCALE;
    g_object_unref(layout);
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    layout = layoutOn(cr, text, family, bold, pixels, maxWidth);
    cairo_set_source_rgba(cr, colour[0], colour[1], colour[2], colour[3]);
    // Puts the logical box's corner at (0, 0): an x of -2 shifts the text right by 2.
    cairo_move_to(cr, -logical.x, -logical.y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    // Cairo's pixels are native-endian 32-bit ARGB, premultiplied.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo may pad its rows, so they are found by stride, while the output has exactly 4 * w
    // bytes a row.
    const int stride = cairo_image_surface_get_stride(surface);
    bytes.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            unsigned char* out = &bytes[(static_cast<std::size_t>(y) * w + x) * 4];
            // Shifts work on the value, not its bytes in memory, so this holds for either byte
            // order: 0x80402010 gives 0x40, 0x20, 0x10, 0x80.
            out[0] = static_cast<unsigned char>(p >> 16);
            out[1] = static_cast<unsigned char>(p >> 8);
            out[2] = static_cast<unsigned char>(p);
            out[3] = static_cast<unsigned char>(p >> 24);
        }
    }
    cairo_surface_destroy(surface);
}
