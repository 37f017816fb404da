/*
 * Produces the mask and the background from one MaskShape, so that both share an outline. paint()
 * draws the device on a transparent canvas, then copies it through outlinePath() as a clip onto
 * the flat outside colour. edgeRuleFaults() checks such a picture against shape_.inside(), the
 * same test that fills the mask. The shape is held by reference and must outlive this object.
 */
#include "Background.h"

#include "ApplePainter.h"
#include "DevicePainter.h"
#include "Layout.h"
#include "PadPainter.h"
#include "PanelPainter.h"
#include "Shapes.h"

#include <cmath>

namespace gen {

IndexedPicture Background::mask() const {
    IndexedPicture m;
    m.width = layout::kWidth;
    m.height = layout::kHeight;
    m.indexes.resize(static_cast<std::size_t>(m.width) * m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) m.indexes[y * m.width + x] = shape_.inside(x, y) ? 7 : 0;
    // The standard 16-colour VGA order for the first entries, grey ramp after.
    const std::uint32_t vga[16] = {0xffffff, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x000000,
                                   0xc0c0c0, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0x808080};
    // Index 7, used for inside, is black and index 0 is white. From 16 on the index repeats in the
    // three channels: 16 gives 0x101010.
    for (int i = 0; i < 256; ++i) m.palette[i] = i < 16 ? vga[i] : static_cast<std::uint32_t>(i * 0x010101);
    return m;
}

void Background::outlinePath(cairo_t* cr, bool withPanel) const {
    constexpr double kPi = 3.14159265358979323846;
    cairo_new_path(cr);
    cairo_new_sub_path(cr);
    // Pixel x covers x to x + 1, so its centre is at x + 0.5; r2 is the squared radius.
    cairo_arc(cr, shape_.disc.cx + 0.5, shape_.disc.cy + 0.5, std::sqrt(shape_.disc.r2), 0, 2 * kPi);
    for (const Circle& k : shape_.knobs) {
        // Without a new sub-path cairo would join this circle to the last one with a straight
        // line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, k.cx + 0.5, k.cy + 0.5, std::sqrt(k.r2), 0, 2 * kPi);
    }
    if (withPanel) {
        const RoundRect& p = shape_.panel;
        // right and bottom are the last pixels inside, hence the + 1: left 10 and right 19 make a
        // width of 10.
        roundedRect(cr, p.left, p.top, p.right + 1 - p.left, p.bottom + 1 - p.top, p.radius);
    }
}

// An inside pixel that happens to have the flat colour is moved one step in red at the end, from
// 0x8f8480 to 0x8e8480.
Canvas Background::paint() const {
    Canvas device(layout::kWidth, layout::kHeight);
    const DevicePainter painter(shape_);
    painter.paintDisc(device);
    painter.paintCentreRing(device);
    // All shadows come before the first pad, so none falls on a neighbouring pad.
    for (int i = 0; i < 4; ++i) PadPainter::paintShadow(device.cr(), i);
    for (int i = 0; i < 4; ++i) PadPainter::paint(device.cr(), i, PadLook::Normal);
    ApplePainter::paint(device.cr(), AppleLook::Normal);
    painter.paintKnobs(device);
    PanelPainter(shape_.panel).paint(device);

    Canvas out(layout::kWidth, layout::kHeight);
    cairo_t* cr = out.cr();
    // Must stay equal to kOutside, which later comparisons use.
    setSource(cr, Rgb::bytes(143, 132, 128));
    cairo_paint(cr);
    cairo_save(cr);
    outlinePath(cr, true);
    cairo_clip(cr);
    cairo_set_source_surface(cr, device.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    // Keep the flat colour out of the device.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (shape_.inside(x, y) && out.rgb(x, y) == kOutside) out.setRgb(x, y, kOutside ^ 0x010000);
    return out;
}

int Background::edgeRuleFaults(const Canvas& picture) const {
    int faults = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            int in = 0, out = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // Neighbours beyond the picture don't count, so a corner pixel is judged by
                    // four pixels, itself included.
                    if (nx < 0 || ny < 0 || nx >= picture.width() || ny >= picture.height()) continue;
                    (shape_.inside(nx, ny) ? in : out)++;
                }
            const bool flat = picture.rgb(x, y) == kOutside;
            // A pixel with both kinds nearby lies on the edge and may have any colour.
            if (in == 0 && !flat) ++faults;
            if (out == 0 && flat) ++faults;
        }
    return faults;
}

} // namespace gen
