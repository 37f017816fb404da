/*
 * Paints the small pictures of the level ball, the help button and the two push buttons. Each one
 * starts with cut(), draws in coordinates local to its Place, and ends with restoreRing(), which
 * has to come last because shadows may reach the border. glassSphere() and specular() give the
 * round controls their look, and squareButton() draws both push buttons. The background is read on
 * each call, so it must be fully painted beforehand and outlive this object.
 */
#include "Controls.h"

#include "Shapes.h"

#include <cmath>
#include <cstdio>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Layers a body gradient, a patch of light at the lower right and a thin edge line. The gradient's
// small circle sits up and left of the centre, which makes the sphere look lit from there. Text
// and gloss are left to the caller, since they go on top.
void glassSphere(cairo_t* cr, double cx, double cy, double r, const Rgb& light, const Rgb& mid, const Rgb& dark) {
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r);
    // 60 % white and 40 % light, so the brightest spot keeps a tint.
    addStop(body, 0.0, Rgb{1, 1, 1}.mix(light, 0.4));
    addStop(body, 0.35, light);
    addStop(body, 0.8, mid);
    addStop(body, 1.0, dark);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Light gathered at the lower right, as in glass.
    cairo_pattern_t* caustic = cairo_pattern_create_radial(cx + r * 0.4, cy + r * 0.5, 0, cx + r * 0.4, cy + r * 0.5, r * 0.7);
    addStop(caustic, 0.0, Rgb{1, 1, 1}.mix(light, 0.5), 0.6);
    addStop(caustic, 1.0, light, 0.0);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, caustic);
    cairo_fill(cr);
    cairo_pattern_destroy(caustic);
    cairo_set_line_width(cr, 1.0);
    // A 1 px line centred at r - 0.5 stays within the sphere's radius.
    cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * kPi);
    setSource(cr, dark.scaled(0.6), 0.8);
    cairo_stroke(cr);
}

// Scales a unit circle to an ellipse of rx by ry. The brightest point lies 0.2 × ry above the
// middle, 1.1 px for ry = 5.5, and the white fades to nothing at the edge.
void specular(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* highlight = cairo_pattern_create_radial(0, -0.2, 0, 0, 0, 1);
    addStop(highlight, 0.0, Rgb{1, 1, 1}, alpha);
    addStop(highlight, 1.0, Rgb{1, 1, 1}, 0.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_set_source(cr, highlight);
    cairo_fill(cr);
    cairo_pattern_destroy(highlight);
    cairo_restore(cr);
}

} // namespace

// The picture must be exactly p.w by p.h, with p inside the background, as nothing checks the
// coordinates. Raw premultiplied values are copied, so the ring matches bit for bit; corners are
// written twice with the same value.
void Controls::restoreRing(Canvas& picture, const Place& p) const {
    for (int x = 0; x < p.w; ++x) {
        picture.setArgb(x, 0, bg_.argb(p.x + x, p.y));
        picture.setArgb(x, p.h - 1, bg_.argb(p.x + x, p.y + p.h - 1));
    }
    for (int y = 0; y < p.h; ++y) {
        picture.setArgb(0, y, bg_.argb(p.x, p.y + y));
        picture.setArgb(p.w - 1, y, bg_.argb(p.x + p.w - 1, p.y + y));
    }
}

Canvas Controls::levelBall(int level) const {
    const Place& p = layout::kLevel;
    Canvas c = cut(p);
    cairo_t* cr = c.cr();
    const double cx = 20, cy = 20, r = 17.5;
    // Three discs of radius 19.3, 18.7 and 18.1 overlap into a soft shadow. Where all three meet
    // it reaches 1 - 0.88^3, about 0.32.
    for (int i = 3; i >= 1; --i) {
        cairo_arc(cr, cx + 1.2, cy + 1.8, r + i * 0.6, 0, 2 * kPi);
        setSource(cr, Rgb{0, 0, 0.1}, 0.12);
        cairo_fill(cr);
    }
    glassSphere(cr, cx, cy, r, Rgb::bytes(120, 236, 96), Rgb::bytes(22, 150, 30), Rgb::bytes(0, 70, 8));
    char text[8];
    // Pads to two digits, so 5 becomes "05"; snprintf cuts off anything that doesn't fit in the
    // buffer.
    std::snprintf(text, sizeof text, "%02d", level);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 17);
    setSource(cr, Rgb::bytes(190, 255, 170), 0.5);
    // The pale copy goes first, slightly lower and to the right, so the black digits over it look
    // engraved.
    textCentred(cr, text, cx + 0.6, cy + 1.8);
    setSource(cr, Rgb{0, 0, 0});
    textCentred(cr, text, cx, cy + 1.2);
    // Drawn after the digits, so the gloss seems to lie on the glass above them.
    specular(cr, cx - 4, cy - 10, 10, 5.5, 0.75);
    restoreRing(c, p);
    return c;
}

Canvas Controls::help(HelpLook look) const {
    const Place& p = layout::kHelp;
    Canvas c = cut(p);
    cairo_t* cr = c.cr();
    // The ball is 1 px smaller in radius under Hover, which leaves more room for the halo that
    // ends at 21.5.
    const double cx = 22, cy = 22.5, r = look == HelpLook::Hover ? 17.5 : 18.5;
    if (look == HelpLook::Hover) {
        // The halo starts 1 px inside the ball's edge, so no gap shows between the two once the
        // ball covers it.
        cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, r - 1, cx, cy, 21.5);
        addStop(halo, 0.0, Rgb{1, 1, 1}, 1.0);
        addStop(halo, 0.35, Rgb{1, 1, 1}, 0.75);
        addStop(halo, 1.0, Rgb{1, 1, 1}, 0.0);
        cairo_arc(cr, cx, cy, 21.5, 0, 2 * kPi);
        cairo_set_source(cr, halo);
        cairo_fill(cr);
        cairo_pattern_destroy(halo);
    } else {
        for (int i = 3; i >= 1; --i) {
            cairo_arc(cr, cx + 1.2, cy + 1.8, r + i * 0.6, 0, 2 * kPi);
            setSource(cr, Rgb{0, 0, 0.1}, 0.12);
            cairo_fill(cr);
        }
    }
    const bool pressed = look == HelpLook::Pressed;
    glassSphere(cr, cx, cy, r, pressed ? Rgb::bytes(214, 180, 246) : Rgb::bytes(232, 206, 255),
                pressed ? Rgb::bytes(150, 106, 206) : Rgb::bytes(178, 136, 232),
                pressed ? Rgb::bytes(70, 36, 110) : Rgb::bytes(104, 64, 164));
    if (pressed) {
        // Darkens the ball towards its edge, so it looks pushed in. Inside the small circle, about
        // 10 px in radius, the colour stays fully transparent.
        cairo_pattern_t* rim = cairo_pattern_create_radial(cx + 1, cy + 1, r * 0.55, cx, cy, r);
        addStop(rim, 0.0, Rgb::bytes(40, 10, 70), 0.0);
        addStop(rim, 0.7, Rgb::bytes(40, 10, 70), 0.45);
        addStop(rim, 1.0, Rgb::bytes(24, 4, 44), 0.9);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_set_source(cr, rim);
        cairo_fill(cr);
        cairo_pattern_destroy(rim);
    }
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 25);
    setSource(cr, Rgb{1, 1, 1}, 0.45);
    // Both copies of the mark move down 0.6 px when pressed, so their spacing stays the same.
    textCentred(cr, "?", cx + 0.8, cy + 1.6 + (pressed ? 0.6 : 0));
    setSource(cr, Rgb{0, 0, 0});
    textCentred(cr, "?", cx, cy + 1 + (pressed ? 0.6 : 0));
    specular(cr, cx - 5, cy - 11, 10, 5, pressed ? 0.5 : 0.85);
    restoreRing(c, p);
    return c;
}

// Derives the gradient and edge shades from face, so a new button needs only its colour, place and
// label. down swaps the light gradient and gloss for darker shades and an inner shadow.
Canvas Controls::squareButton(const Place& p, const Rgb& face, const char* label, double fontPx, bool down) const {
    Canvas c = cut(p);
    cairo_t* cr = c.cr();
    // The 2 px margin leaves space for the shadow and for the ring that is put back at the end.
    const double x = 2, y = 2, w = p.w - 4, h = p.h - 4, r = 5;
    // Shadow under the button; a pushed button sits lower and casts less.
    roundedRect(cr, x + (down ? 0.5 : 1.2), y + (down ? 0.8 : 1.6), w, h, r);
    setSource(cr, Rgb{0, 0, 0.08}, down ? 0.3 : 0.45);
    cairo_fill(cr);
    // A raised button's top is 45 % white: a channel of 40 becomes 255 - 215 × 0.55, about 137. A
    // pushed one runs from 0.62 down to 0.38 of the face colour.
    const Rgb top = down ? face.scaled(0.62) : Rgb{1, 1, 1}.mix(face, 0.55);
    const Rgb bottom = down ? face.scaled(0.38) : face.scaled(0.62);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(g, 0.0, top);
    addStop(g, 0.5, down ? face.scaled(0.5) : face);
    addStop(g, 1.0, bottom);
    roundedRect(cr, x, y, w, h, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (down) {
        // Inner shadow along the top and left.
        cairo_pattern_t* s = cairo_pattern_create_linear(x, y, x + 6, y + 6);
        addStop(s, 0.0, Rgb{0, 0, 0}, 0.65);
        addStop(s, 1.0, Rgb{0, 0, 0}, 0.0);
        roundedRect(cr, x + 1, y + 1, w - 2, h - 2, r - 1);
        cairo_set_line_width(cr, 3.0);
        cairo_set_source(cr, s);
        cairo_stroke(cr);
        cairo_pattern_destroy(s);
    } else {
        // Gloss on the upper half and a bright bevel.
        cairo_pattern_t* gl = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
        addStop(gl, 0.0, Rgb{1, 1, 1}, 0.55);
        addStop(gl, 1.0, Rgb{1, 1, 1}, 0.05);
        roundedRect(cr, x + 2, y + 1.5, w - 4, h * 0.46, r - 1.5);
        cairo_set_source(cr, gl);
        cairo_fill(cr);
        cairo_pattern_destroy(gl);
    }
    // Inset by half a pixel, so that the 1 px line covers whole pixels and looks sharp.
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r - 0.5);
    cairo_set_line_width(cr, 1.0);
    setSource(cr, face.scaled(0.3), 0.95);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, fontPx);
    // The label and its shadow move together, which makes the face seem to shift when pushed.
    const double dx = down ? 0.8 : 0, dy = down ? 0.8 : 0;
    setSource(cr, Rgb{0, 0, 0}, 0.6);
    textCentred(cr, label, p.w / 2.0 + 0.8 + dx, p.h / 2.0 + 0.9 + dy);
    setSource(cr, down ? Rgb::bytes(220, 224, 236) : Rgb{1, 1, 1});
    textCentred(cr, label, p.w / 2.0 + dx, p.h / 2.0 + dy);
    // The raised button's shadow ends at p.h - 0.4, inside the last pixel row, so this step is
    // what keeps the border clean.
    restoreRing(c, p);
    return c;
}

Canvas Controls::offButton(bool down) const {
    return squareButton(layout::kOff, Rgb::bytes(40, 96, 236), "OFF", 11.5, down);
}

// Shares its drawing with offButton(), so a change in squareButton() shows in both.
Canvas Controls::resetButton(bool down) const {
    return squareButton(layout::kReset, Rgb::bytes(226, 30, 24), "RESET", 8.6, down);
}

} // namespace gen
