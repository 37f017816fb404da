/*
 * Paints the bottom panel into a caller's layer with cairo, from back to front: rim, gradient
 * face, texture, the face's inner edge, then boxes, lettering, arrow cross and gauge frame. Each
 * step covers part of what lies under it, so the order matters. Depth comes from one-pixel lines:
 * light at the top left and dark at the bottom right looks raised, the reverse looks sunken. Rim
 * and face follow panel_, but the boxes and gauge take their places from layout, and the words and
 * arrows use fixed coordinates, so moving the panel means changing all three.
 */
#include "PanelPainter.h"

#include "DevicePainter.h"
#include "Layout.h"
#include "Shapes.h"

#include <cmath>

namespace gen {
namespace {

constexpr double kFace = 5; // px, rim width

// Draws the frame as four filled strips, which cover whole pixels when the coordinates are whole
// numbers. The strips do not overlap, so with alpha below 1 no corner is blended twice: a 10 by 10
// frame takes 10 + 9 + 9 + 8 = 36 pixels. The top right and bottom left corners belong to the
// first colour. Width and height must be at least 2.
void bevelLine(cairo_t* cr, double x, double y, double w, double h, const Rgb& topLeft, const Rgb& bottomRight,
               double alpha) {
    // A one-pixel frame inside the rectangle: top and left in one colour, bottom and right in the other.
    setSource(cr, topLeft, alpha);
    cairo_rectangle(cr, x, y, w, 1);
    cairo_rectangle(cr, x, y + 1, 1, h - 1);
    cairo_fill(cr);
    setSource(cr, bottomRight, alpha);
    cairo_rectangle(cr, x + 1, y + h - 1, w - 1, 1);
    cairo_rectangle(cr, x + w - 1, y + 1, 1, h - 2);
    cairo_fill(cr);
}

} // namespace

void PanelPainter::selectLetterFont(cairo_t* cr) {
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_matrix_t m;
    // The font matrix takes the place of a single font size: 11.6 across against 13.4 down makes
    // the letters about 87 percent of their normal width.
    cairo_matrix_init_scale(&m, 11.6, 13.4);
    cairo_set_font_matrix(cr, &m);
}

// The position is the top left of the ink, not the baseline, because textAt takes off the
// bearings. The font and the colour stay set on cr afterwards.
void PanelPainter::letters(cairo_t* cr, const char* text, double x, double y) {
    selectLetterFont(cr);
    // A dark drop shadow under near-white letters.
    setSource(cr, Rgb::bytes(2, 4, 20), 0.75);
    textAt(cr, text, x + 1, y + 1);
    setSource(cr, Rgb::bytes(238, 240, 248));
    textAt(cr, text, x, y);
}

void PanelPainter::paintRim(cairo_t* cr) const {
    const double x = panel_.left, y = panel_.top;
    // The panel's right and bottom are the last pixels inside it, hence the + 1: left 10 and right
    // 19 give a width of 10.
    const double w = panel_.right + 1 - x, h = panel_.bottom + 1 - y, r = panel_.radius;
    cairo_pattern_t* rim = cairo_pattern_create_linear(x, y, x + w * 0.35, y + h * 1.2);
    addStop(rim, 0.0, Rgb::bytes(246, 246, 250));
    addStop(rim, 0.5, Rgb::bytes(196, 198, 206));
    addStop(rim, 1.0, Rgb::bytes(118, 120, 130));
    roundedRect(cr, x, y, w, h, r);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // Raised edge: a bright line just inside the top left, a dark one at the bottom right.
    cairo_pattern_t* edge = cairo_pattern_create_linear(x, y, x + 40, y + h);
    addStop(edge, 0.0, Rgb{1, 1, 1}, 0.9);
    addStop(edge, 1.0, Rgb::bytes(70, 70, 80), 0.9);
    // A one-pixel stroke lies half on each side of its path, so an inset of 1.5 fills exactly the
    // second pixel from the edge. The radius shrinks by the same amount to keep the corners
    // parallel.
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source(cr, edge);
    cairo_stroke(cr);
    cairo_pattern_destroy(edge);
    // With an inset of 0.5 this darker line covers the outermost pixel, using the line width set
    // above.
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r - 0.5);
    setSource(cr, Rgb::bytes(60, 60, 70), 0.55);
    cairo_stroke(cr);
}

void PanelPainter::paintBoxes(cairo_t* cr) {
    // Banner strip: plain dark blue with a sunken edge.
    const Place& b = layout::kBanner;
    setSource(cr, Rgb::bytes(16, 24, 74));
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_fill(cr);
    // The bevel goes over the banner's own outer pixels, so it must follow the fill, which shows
    // through a little at 0.9.
    bevelLine(cr, b.x, b.y, b.w, b.h, Rgb::bytes(0, 2, 20), Rgb::bytes(90, 110, 190), 0.9);

    // Easy box: white, with a sunken grey frame around it.
    const Place& e = layout::kEasyBox;
    // This frame runs one pixel outside the box, so the white fill below does not touch it. The
    // second bevel lies on the box's own edge and has to come after the fill.
    bevelLine(cr, e.x - 1, e.y - 1, e.w + 2, e.h + 2, Rgb::bytes(4, 6, 30), Rgb::bytes(150, 160, 210), 1.0);
    setSource(cr, Rgb::bytes(250, 250, 252));
    cairo_rectangle(cr, e.x, e.y, e.w, e.h);
    cairo_fill(cr);
    bevelLine(cr, e.x, e.y, e.w, e.h, Rgb::bytes(170, 172, 184), Rgb::bytes(255, 255, 255), 1.0);

    // Multiplier box: black, sunken.
    const Place& m = layout::kMultiplyBox;
    bevelLine(cr, m.x - 1, m.y - 1, m.w + 2, m.h + 2, Rgb::bytes(4, 6, 30), Rgb::bytes(150, 160, 210), 1.0);
    setSource(cr, Rgb{0, 0, 0});
    cairo_rectangle(cr, m.x, m.y, m.w, m.h);
    cairo_fill(cr);
}

void PanelPainter::paintArrowCross(cairo_t* cr) {
    // The half pixels put the centre in the middle of pixel 221, 373, so the ball comes out
    // symmetrical.
    const double bx = 221.5, by = 373.5;
    // Arrows from the ball towards each label.
    struct Arrow { double x1, y1, x2, y2; };
    // Each shaft starts 6 px from the centre, clear of the ball's radius of 4.5, and the lengths
    // differ (7, 8, 10 and 12 px). None may have length zero, since the loop divides by it.
    const Arrow arrows[] = {{bx, by - 6, bx, by - 13}, {bx, by + 6, bx, by + 14},
                            {bx - 6, by, bx - 16, by}, {bx + 6, by, bx + 18, by}};
    setSource(cr, Rgb::bytes(200, 206, 230), 0.9);
    cairo_set_line_width(cr, 1.4);
    for (const Arrow& a : arrows) {
        cairo_move_to(cr, a.x1, a.y1);
        cairo_line_to(cr, a.x2, a.y2);
        cairo_stroke(cr);
        const double dx = a.x2 - a.x1, dy = a.y2 - a.y1, len = std::hypot(dx, dy);
        const double ux = dx / len, uy = dy / len;
        // The head's tip lies 2 px beyond the shaft's end and its base 2.5 px behind it, 2.5 px to
        // either side along the perpendicular. For the upper arrow, ending at 221.5, 360.5, that
        // gives a tip at y 358.5 and base corners at 224, 363 and 219, 363.
        cairo_move_to(cr, a.x2 + ux * 2, a.y2 + uy * 2);
        cairo_line_to(cr, a.x2 - ux * 2.5 - uy * 2.5, a.y2 - uy * 2.5 + ux * 2.5);
        cairo_line_to(cr, a.x2 - ux * 2.5 + uy * 2.5, a.y2 - uy * 2.5 - ux * 2.5);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // The inner circle is shifted 1.5 px up and left of the ball's centre, which puts the
    // highlight on the lit side.
    cairo_pattern_t* ball = cairo_pattern_create_radial(bx - 1.5, by - 1.5, 0.3, bx, by, 4.5);
    addStop(ball, 0.0, Rgb{1, 1, 1});
    addStop(ball, 0.6, Rgb::bytes(226, 230, 244));
    addStop(ball, 1.0, Rgb::bytes(130, 136, 170));
    cairo_arc(cr, bx, by, 4.5, 0, 6.2832);
    cairo_set_source(cr, ball);
    cairo_fill(cr);
    cairo_pattern_destroy(ball);
    letters(cr, "Up", 214, 346);
    letters(cr, "Left", 171, 366);
    letters(cr, "Right", 244, 366);
    letters(cr, "Down", 204, 391);
}

void PanelPainter::paintGaugeFrame(cairo_t* cr) {
    const Place& f = layout::kGaugeFrame;
    cairo_pattern_t* g = cairo_pattern_create_linear(f.x, f.y, f.x + f.w, f.y + f.h * 0.2);
    addStop(g, 0.0, Rgb::bytes(110, 140, 250));
    addStop(g, 0.5, Rgb::bytes(44, 72, 196));
    addStop(g, 1.0, Rgb::bytes(20, 36, 120));
    cairo_rectangle(cr, f.x, f.y, f.w, f.h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    bevelLine(cr, f.x, f.y, f.w, f.h, Rgb::bytes(170, 190, 255), Rgb::bytes(6, 10, 50), 1.0);
    // A second, fainter bevel one pixel further in widens the raised edge; the slot below reverses
    // the colours to look cut into the frame.
    bevelLine(cr, f.x + 1, f.y + 1, f.w - 2, f.h - 2, Rgb::bytes(140, 165, 255), Rgb::bytes(14, 24, 80), 0.6);
    const Place& s = layout::kGaugeSlot;
    bevelLine(cr, s.x - 1, s.y - 1, s.w + 2, s.h + 2, Rgb::bytes(6, 10, 50), Rgb::bytes(150, 175, 255), 1.0);
    setSource(cr, Rgb{0, 0, 0});
    cairo_rectangle(cr, s.x, s.y, s.w, s.h);
    cairo_fill(cr);
}

void PanelPainter::paint(Canvas& layer) const {
    cairo_t* cr = layer.cr();
    paintRim(cr);
    const double x = panel_.left + kFace, y = panel_.top + kFace;
    const double w = panel_.right + 1 - panel_.left - 2 * kFace, h = panel_.bottom + 1 - panel_.top - 2 * kFace;
    cairo_pattern_t* face = cairo_pattern_create_linear(x, y, x + w * 0.3, y + h);
    addStop(face, 0.0, Rgb::bytes(30, 44, 120));
    addStop(face, 1.0, Rgb::bytes(12, 18, 66));
    roundedRect(cr, x, y, w, h, 4);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // The texture stays one pixel inside the face on every side. It goes on before the edge line
    // and the boxes, so those stay free of it.
    textureRect(layer, int(x) + 1, int(y) + 1, int(w) - 2, int(h) - 2, 0.22, 0x5eed03);
    // Sunken face: shadow along the top and left inside, light at the bottom right.
    cairo_pattern_t* sunk = cairo_pattern_create_linear(x, y, x + 30, y + h);
    addStop(sunk, 0.0, Rgb::bytes(0, 0, 12), 0.8);
    addStop(sunk, 0.6, Rgb::bytes(0, 0, 12), 0.3);
    addStop(sunk, 1.0, Rgb::bytes(170, 180, 220), 0.7);
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 3.5);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source(cr, sunk);
    cairo_stroke(cr);
    cairo_pattern_destroy(sunk);

    paintBoxes(cr);
    letters(cr, "Easy", 43, 319);
    letters(cr, "F1 - Help", 25, 345);
    letters(cr, "F4 - Reset", 25, 360);
    letters(cr, "Space - New Game", 25, 375);
    letters(cr, "Escape - Exit Game", 25, 391);
    paintArrowCross(cr);
    paintGaugeFrame(cr);
}

} // namespace gen
