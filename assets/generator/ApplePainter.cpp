/*
 * Draws the apple in layers from back to front: glow or drop shadow, body gradient, two gloss
 * spots, chrome outline, then stem and leaf. paint() picks the colours and layers for the state,
 * while bodyPath() only adds the outline to the context and leaves filling or stroking to its
 * caller. A plain cairo fill or stroke uses up the path, so the outline is built again for each
 * such layer. Coordinates are offsets from kX and kY, so moving those two moves the whole apple.
 */
#include "ApplePainter.h"

#include "Canvas.h"
#include "Layout.h"

namespace gen {
namespace {

constexpr double kX = layout::kCentreX, kY = layout::kCentreY + 3; // apple's middle

} // namespace

// Runs clockwise from the dip at the top (kY - 29) down the right side to the notch at the bottom
// (kY + 36) and back up the left. The three left curves are the right ones with the x offsets
// negated, so change both halves together to keep the apple symmetrical.
void ApplePainter::bodyPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, kX, kY - 29);
    cairo_curve_to(cr, kX + 12, kY - 41, kX + 39, kY - 39, kX + 41, kY - 12);
    cairo_curve_to(cr, kX + 43, kY + 12, kX + 29, kY + 38, kX + 14, kY + 40);
    cairo_curve_to(cr, kX + 8, kY + 41, kX + 4, kY + 36, kX, kY + 36);
    cairo_curve_to(cr, kX - 4, kY + 36, kX - 8, kY + 41, kX - 14, kY + 40);
    cairo_curve_to(cr, kX - 29, kY + 38, kX - 43, kY + 12, kX - 41, kY - 12);
    cairo_curve_to(cr, kX - 39, kY - 39, kX - 12, kY - 41, kX, kY - 29);
    cairo_close_path(cr);
}

void ApplePainter::leaf(cairo_t* cr) {
    // Stem.
    cairo_move_to(cr, kX - 1, kY - 27);
    cairo_curve_to(cr, kX - 1, kY - 36, kX + 1, kY - 42, kX + 5, kY - 47);
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setSource(cr, Rgb::bytes(92, 52, 20));
    cairo_stroke(cr);
    // Leaf, glossy green.
    cairo_move_to(cr, kX + 4, kY - 38);
    cairo_curve_to(cr, kX + 10, kY - 52, kX + 24, kY - 52, kX + 29, kY - 48);
    cairo_curve_to(cr, kX + 24, kY - 36, kX + 12, kY - 33, kX + 4, kY - 38);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(kX + 6, kY - 50, kX + 20, kY - 36);
    addStop(g, 0.0, Rgb::bytes(170, 240, 110));
    addStop(g, 1.0, Rgb::bytes(30, 130, 20));
    cairo_set_source(cr, g);
    // Keeps the leaf's path, so the dark edge below follows the same shape.
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source pattern, so releasing ours here is correct
    // even while it is still set.
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.0);
    setSource(cr, Rgb::bytes(20, 70, 10), 0.9);
    cairo_stroke(cr);
    // The vein runs from the leaf's base to just short of its tip at (kX + 29, kY - 48).
    cairo_move_to(cr, kX + 6, kY - 38.5);
    cairo_curve_to(cr, kX + 14, kY - 44, kX + 20, kY - 46, kX + 27, kY - 47.5);
    cairo_set_line_width(cr, 0.8);
    setSource(cr, Rgb::bytes(220, 255, 180), 0.6);
    cairo_stroke(cr);
}

void ApplePainter::paint(cairo_t* cr, AppleLook look) {
    const bool lit = look == AppleLook::Lit;
    if (lit) {
        // Bright yellow glow over the ring, gone before the button's rectangle ends.
        cairo_pattern_t* glow = cairo_pattern_create_radial(kX, kY - 3, 30, kX, kY - 3, 49);
        addStop(glow, 0.0, Rgb::bytes(255, 255, 214), 1.0);
        // Offsets run from radius 30 to 49, so 0.62 lies at about 41.8 px: nearly opaque up to
        // there, then a fade over the last 7 px.
        addStop(glow, 0.62, Rgb::bytes(255, 252, 140), 0.95);
        addStop(glow, 1.0, Rgb::bytes(255, 240, 60), 0.0);
        cairo_arc(cr, kX, kY - 3, 49, 0, 6.2832);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        // Widths fall from 9.6 to 1.6 px, so the passes pile up at the outline and thin out away
        // from it. Where all six overlap the cover is 1 - 0.82^6, about 0.70.
        for (int i = 6; i >= 1; --i) {
            bodyPath(cr);
            cairo_set_line_width(cr, i * 1.6);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setSource(cr, Rgb::bytes(255, 255, 230), 0.18);
            cairo_stroke(cr);
        }
    } else {
        for (int i = 4; i >= 1; --i) {
            cairo_save(cr);
            cairo_translate(cr, 2, 3);
            // The path must come after the translate, because cairo transforms points as they are
            // added.
            bodyPath(cr);
            cairo_set_line_width(cr, i * 1.3);
            setSource(cr, Rgb{0.2, 0.1, 0}, 0.08);
            cairo_stroke_preserve(cr);
            // The four fills together darken the middle by 1 - 0.92^4, about 0.28; the wider
            // strokes give the soft border.
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    cairo_pattern_t* body = cairo_pattern_create_radial(kX - 14, kY - 14, 2, kX, kY, 46);
    if (lit) {
        addStop(body, 0.0, Rgb::bytes(255, 252, 240));
        addStop(body, 0.5, Rgb::bytes(255, 224, 190));
        addStop(body, 1.0, Rgb::bytes(250, 184, 140));
    } else {
        addStop(body, 0.0, Rgb::bytes(255, 130, 120));
        addStop(body, 0.35, Rgb::bytes(226, 24, 24));
        addStop(body, 0.8, Rgb::bytes(150, 0, 6));
        addStop(body, 1.0, Rgb::bytes(90, 0, 0));
    }
    bodyPath(cr);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // Gloss on the upper left lobe and a softer one on the right.
    cairo_save(cr);
    // Turns the unit circle below into a tilted ellipse of 13 by 8 px. The gradient also has
    // radius 1, so it stretches with it and reaches zero exactly at the ellipse's edge.
    cairo_translate(cr, kX - 19, kY - 18);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 13, 8);
    cairo_pattern_t* highlight = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    addStop(highlight, 0.0, Rgb{1, 1, 1}, 0.9);
    addStop(highlight, 1.0, Rgb{1, 1, 1}, 0.0);
    cairo_arc(cr, 0, 0, 1, 0, 6.2832);
    cairo_set_source(cr, highlight);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, kX + 22, kY - 20);
    cairo_rotate(cr, 0.5);
    cairo_scale(cr, 8, 4.5);
    cairo_arc(cr, 0, 0, 1, 0, 6.2832);
    cairo_clip(cr);
    // Reuses the same gradient under the new transform; the paint alpha of 0.45 lowers its peak
    // from 0.9 to about 0.4. The clip ends with the restore.
    cairo_set_source(cr, highlight);
    cairo_paint_with_alpha(cr, 0.45);
    cairo_restore(cr);
    cairo_pattern_destroy(highlight);

    // Chrome outline: bands of light and dark grey around the body.
    cairo_pattern_t* chrome = cairo_pattern_create_linear(kX - 42, kY - 44, kX + 42, kY + 42);
    addStop(chrome, 0.00, Rgb::bytes(255, 255, 255));
    addStop(chrome, 0.18, Rgb::bytes(150, 156, 170));
    addStop(chrome, 0.34, Rgb::bytes(250, 252, 255));
    addStop(chrome, 0.52, Rgb::bytes(96, 100, 112));
    addStop(chrome, 0.70, Rgb::bytes(220, 224, 232));
    addStop(chrome, 0.86, Rgb::bytes(70, 72, 84));
    addStop(chrome, 1.00, Rgb::bytes(180, 184, 196));
    bodyPath(cr);
    // The dark line is 5.4 px wide and the chrome over it 3.8 px, which leaves a 0.8 px dark
    // border on each side.
    cairo_set_line_width(cr, 5.4);
    setSource(cr, Rgb::bytes(24, 24, 36), 0.65);
    cairo_stroke(cr);
    bodyPath(cr);
    cairo_set_line_width(cr, 3.8);
    cairo_set_source(cr, chrome);
    cairo_stroke(cr);
    cairo_pattern_destroy(chrome);
    if (lit) {
        bodyPath(cr);
        cairo_set_line_width(cr, 6.0);
        setSource(cr, Rgb::bytes(255, 250, 150), 0.4);
        cairo_stroke(cr);
    }
    // Last, because the stem starts at kY - 27, inside the body, and has to cross over the chrome
    // at the dip.
    leaf(cr);
}

} // namespace gen
