// Pictures of the bottom panel's controls: banners, Easy box, multiplier
// label and gauge bar.
#include "Controls.h"

#include "Shapes.h"

namespace gen {

Canvas Controls::banner(BannerKind kind) const {
    const Place& p = layout::kBanner;
    Canvas c = cut(p);
    cairo_t* cr = c.cr();
    // These coordinates are local to the picture, whose size is that of the banner strip.
    const char* text = kind == BannerKind::Ready ? "Game Ready" : kind == BannerKind::Over ? "Game Over" : "You WIN!!";
    Rgb light, mid, dark;
    switch (kind) {
    case BannerKind::Ready: light = Rgb::bytes(255, 246, 170); mid = Rgb::bytes(240, 186, 30); dark = Rgb::bytes(168, 104, 0); break;
    case BannerKind::Over: light = Rgb::bytes(255, 236, 218); mid = Rgb::bytes(255, 176, 136); dark = Rgb::bytes(214, 108, 76); break;
    case BannerKind::Win: light = Rgb::bytes(255, 255, 255); mid = Rgb::bytes(214, 206, 244); dark = Rgb::bytes(140, 128, 186); break;
    }
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 21);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // Centres the ink box rather than the advance. Ink 100 wide with a bearing of 2 in a strip of
    // 140 gives tx = 20 - 2 = 18, so the ink itself starts at 20.
    const double tx = (p.w - e.width) / 2 - e.x_bearing, ty = (p.h - e.height) / 2 - e.y_bearing;
    // Soft glow in the letters' colour, then a dark outline, then the gradient face.
    cairo_move_to(cr, tx, ty);
    // The text becomes a path so that it can be both stroked and filled. The strokes preserve it,
    // and the final fill uses it up.
    cairo_text_path(cr, text);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The widths are 6.8, 5.2 and 3.6, widest first. Where all three overlap, next to the letters,
    // the faint layers add up to about 22 percent, and the glow fades outwards.
    for (int i = 3; i >= 1; --i) {
        cairo_set_line_width(cr, 2.0 + i * 1.6);
        setSource(cr, mid, 0.08);
        cairo_stroke_preserve(cr);
    }
    // Half of this width falls inside the letters and is covered by the gradient fill, so about
    // 1.1 px of outline remains outside.
    cairo_set_line_width(cr, 2.2);
    setSource(cr, dark.scaled(0.35), 0.95);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, ty + e.y_bearing, 0, ty + e.y_bearing + e.height);
    addStop(g, 0.0, light);
    addStop(g, 0.45, mid);
    addStop(g, 0.55, mid.scaled(0.9));
    addStop(g, 1.0, dark);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    restoreRing(c, p);
    return c;
}

Canvas Controls::check(bool ticked) const {
    const Place& p = layout::kCheck;
    Canvas c = cut(p);
    if (ticked) {
        cairo_t* cr = c.cr();
        // Turns window coordinates into picture coordinates. The tick's long arm ends 5 px above
        // the box's top edge, so kCheck has to reach further up than the box does.
        const double ox = layout::kEasyBox.x - p.x, oy = layout::kEasyBox.y - p.y; // box corner, local
        cairo_move_to(cr, ox + 1.5, oy + 5.5);
        cairo_line_to(cr, ox + 5, oy + 9.5);
        cairo_line_to(cr, ox + 14.5, oy - 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 3.6);
        setSource(cr, Rgb::bytes(90, 0, 0), 0.85);
        cairo_stroke_preserve(cr);
        // The same path again, narrower, leaves 0.7 px of the dark stroke showing on each side.
        cairo_set_line_width(cr, 2.2);
        setSource(cr, Rgb::bytes(232, 16, 16));
        cairo_stroke(cr);
    }
    restoreRing(c, p);
    return c;
}

Canvas Controls::multiplier(int factor) const {
    const Place& p = layout::kMultiply;
    Canvas c = cut(p);
    cairo_t* cr = c.cr();
    setSource(cr, Rgb{0, 0, 0});
    cairo_rectangle(cr, 1, 1, p.w - 2, p.h - 2);
    cairo_fill(cr);
    // Any factor other than 2 gets the x5 label.
    const char* text = factor == 2 ? "x2" : "x5";
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 12);
    setSource(cr, Rgb::bytes(40, 255, 40), 0.3);
    // Two faint copies, 0.7 px to the left and right, give a sideways glow under the sharp text.
    for (int dx = -1; dx <= 1; dx += 2) textCentred(cr, text, p.w / 2.0 + dx * 0.7, p.h / 2.0);
    setSource(cr, Rgb::bytes(90, 255, 80));
    textCentred(cr, text, p.w / 2.0, p.h / 2.0);
    restoreRing(c, p);
    return c;
}

Canvas Controls::gaugeBar() {
    const Place& p = layout::kGauge;
    Canvas c(p.w, p.h);
    const std::uint32_t side = 0x141e6e;                    // dark blue
    const std::uint32_t body[4] = {0xfff070, 0xffe020, 0xf6c800, 0xd8a000}; // yellow, lit from the left
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            // The outer columns take the side colour and the rest index body from 0, so with four
            // body colours the picture may be at most 6 px wide. The row tests below override this
            // value. Their offset of 0x101000 changes red and green by 16 each without a carry
            // into another channel: 0xd8a000 becomes 0xc89000.
            std::uint32_t v = (x == 0 || x == p.w - 1) ? side : body[x - 1];
            if (y == 0) v = 0x000050;                                            // navy top row
            else if (y == 1 && x > 0 && x < p.w - 1) v = 0xfffad0;              // bright top end
            else if (y == 2 && x > 0 && x < p.w - 1) v = x < 3 ? 0xfff4a0 : 0xffe860;
            else if (y == 78 && x > 0 && x < p.w - 1) v = body[x - 1] - 0x101000;
            else if (y == 79 && x > 0 && x < p.w - 1) v = 0xb87800 + (x == 1 ? 0x101000 : 0);
            else if (y >= 80) v = y == 80 ? 0x2848d0 : 0x1c34a8;                // blue bottom rows
            c.setRgb(x, y, v);
        }
    return c;
}

} // namespace gen
