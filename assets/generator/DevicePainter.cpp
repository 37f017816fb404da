/*
 * Paints the fixed parts of the device: the blue disc, the gold centre and the glass knobs. Cairo
 * lays down smooth gradients, then textureCircle() multiplies noise into the pixels already there,
 * so a texture has to follow its fill; the sheen, rims and lines come later and stay smooth. The
 * disc and knobs take their geometry from shape_, the same source as the mask, and the centre
 * takes its position from the layout.
 */
#include "DevicePainter.h"

#include "Layout.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Multiplies the pixel's colour by factor, kept within its alpha.
void shade(Canvas& c, int x, int y, double factor) {
    const std::uint32_t p = c.argb(x, y);
    const int a = p >> 24;
    auto ch = [&](int shift) {
        const double v = ((p >> shift) & 255) * factor;
        // A premultiplied channel may not exceed its alpha: 240 × 1.16 = 278 is held at 255 in an
        // opaque pixel. A fully transparent pixel stays zero whatever the factor.
        return static_cast<std::uint32_t>(std::clamp(v + 0.5, 0.0, double(a)));
    };
    c.setArgb(x, y, (p & 0xff000000u) | ch(16) << 16 | ch(8) << 8 | ch(0));
}

// Each part is shifted by 0.5 so that noise between 0 and 1 both lightens and darkens. The weights
// add up to 1.7, so the result then stays within ±0.85; an amount of 0.16 changes the colour by at
// most about 14 %.
double grain(const Noise& n, int x, int y) {
    // Fine grain plus soft clouds plus faint brushed streaks.
    return 0.45 * (n.hash(x, y) - 0.5) + 0.9 * (n.fractal(x / 9.0, y / 9.0, 4) - 0.5) +
           0.35 * (n.value(x / 1.5, y / 14.0) - 0.5);
}

} // namespace

void textureCircle(Canvas& layer, double cx, double cy, double r, double amount, unsigned seed) {
    const Noise n(seed);
    // Visits the circle's bounding box plus a pixel of margin, cut to the layer, so a circle may
    // hang over the edge.
    for (int y = std::max(0, int(cy - r) - 1); y <= std::min(layer.height() - 1, int(cy + r) + 1); ++y)
        for (int x = std::max(0, int(cx - r) - 1); x <= std::min(layer.width() - 1, int(cx + r) + 1); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            // Tests the pixel's centre, so a pixel is either textured in full or not at all; its
            // alpha doesn't change.
            if (dx * dx + dy * dy <= r * r) shade(layer, x, y, 1.0 + amount * grain(n, x, y));
        }
}

// Unlike textureCircle() this doesn't cut the area to the layer, so the caller must pass a
// rectangle that lies inside it.
void textureRect(Canvas& layer, int x0, int y0, int w, int h, double amount, unsigned seed) {
    const Noise n(seed);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) shade(layer, x, y, 1.0 + amount * grain(n, x, y));
}

void DevicePainter::paintDisc(Canvas& layer) const {
    cairo_t* cr = layer.cr();
    const double cx = shape_.disc.cx + 0.5, cy = shape_.disc.cy + 0.5, r = std::sqrt(shape_.disc.r2);
    // Royal blue, lit from the upper left.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - 62, cy - 68, 4, cx, cy, r);
    addStop(body, 0.0, Rgb::bytes(120, 160, 255));
    addStop(body, 0.35, Rgb::bytes(52, 92, 228));
    addStop(body, 0.75, Rgb::bytes(28, 54, 176));
    addStop(body, 1.0, Rgb::bytes(12, 24, 104));
    // Filled 1 px beyond the outline, so that clipping to the outline later blends its edge pixels
    // with blue and not with empty ones.
    cairo_arc(cr, cx, cy, r + 1, 0, 2 * kPi);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Uses the same r + 1 as the fill, so the grain reaches the outermost pixels.
    textureCircle(layer, cx, cy, r + 1, 0.16, 0x5eed01);
    // A soft sheen where the light falls.
    cairo_pattern_t* sheen = cairo_pattern_create_radial(cx - 58, cy - 62, 0, cx - 58, cy - 62, 80);
    addStop(sheen, 0.0, Rgb{1, 1, 1}, 0.2);
    addStop(sheen, 1.0, Rgb{1, 1, 1}, 0.0);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);

    // Raised rim: light on the upper left, dark on the lower right.
    cairo_pattern_t* rim = cairo_pattern_create_linear(cx - r * 0.7, cy - r * 0.7, cx + r * 0.7, cy + r * 0.7);
    // The gradient runs along the diagonal from 0.7 r before the centre to 0.7 r after it. That is
    // about r each way, so the end colours fall on the rim itself.
    addStop(rim, 0.0, Rgb::bytes(190, 210, 255), 0.95);
    addStop(rim, 0.45, Rgb::bytes(70, 100, 210), 0.6);
    addStop(rim, 1.0, Rgb::bytes(4, 8, 50), 0.95);
    cairo_set_line_width(cr, 4.5);
    // 4.5 px wide around r - 1.75, so the rim covers r - 4 to r + 0.5.
    cairo_arc(cr, cx, cy, r - 1.75, 0, 2 * kPi);
    cairo_set_source(cr, rim);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    // A groove inside the rim, dark where the rim is light.
    cairo_pattern_t* groove = cairo_pattern_create_linear(cx - r * 0.7, cy - r * 0.7, cx + r * 0.7, cy + r * 0.7);
    addStop(groove, 0.0, Rgb::bytes(6, 12, 60), 0.85);
    addStop(groove, 1.0, Rgb::bytes(120, 150, 240), 0.7);
    cairo_set_line_width(cr, 1.5);
    // Covers r - 5.5 to r - 4 and so starts exactly where the rim ends; move both together.
    cairo_arc(cr, cx, cy, r - 4.75, 0, 2 * kPi);
    cairo_set_source(cr, groove);
    cairo_stroke(cr);
    cairo_pattern_destroy(groove);
    // The outermost pixel: a dark edge line.
    cairo_set_line_width(cr, 1.2);
    cairo_arc(cr, cx, cy, r - 0.3, 0, 2 * kPi);
    setSource(cr, Rgb::bytes(6, 10, 48), 0.8);
    cairo_stroke(cr);
}

void DevicePainter::paintCentreRing(Canvas& layer) const {
    cairo_t* cr = layer.cr();
    // The centre is drawn as a full disc; only the part that the apple leaves free shows as a
    // ring.
    const double cx = layout::kCentreX, cy = layout::kCentreY, r = 55.5;
    // Soft shadow on the disc below and right of the ring.
    for (int i = 6; i >= 1; --i) {
        // Six discs with radii from 60.3 down to 56.3 build up a shadow with a soft border. Under
        // all six it is 1 - 0.95^6, about 0.26.
        cairo_arc(cr, cx + 2, cy + 2.5, r + i * 0.8, 0, 2 * kPi);
        setSource(cr, Rgb{0, 0, 0.1}, 0.05);
        cairo_fill(cr);
    }
    cairo_pattern_t* gold = cairo_pattern_create_radial(cx - 22, cy - 26, 3, cx, cy, r);
    addStop(gold, 0.0, Rgb::bytes(255, 252, 190));
    addStop(gold, 0.45, Rgb::bytes(255, 222, 40));
    addStop(gold, 0.85, Rgb::bytes(236, 172, 0));
    addStop(gold, 1.0, Rgb::bytes(176, 112, 0));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    // Less than half the disc's amount, so the gold looks smoother than the blue.
    textureCircle(layer, cx, cy, r, 0.07, 0x5eed02);
    // Bevel on the ring's edge and a dark outline.
    cairo_pattern_t* edge = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    addStop(edge, 0.0, Rgb::bytes(255, 255, 220), 0.9);
    addStop(edge, 0.5, Rgb::bytes(230, 170, 0), 0.3);
    addStop(edge, 1.0, Rgb::bytes(120, 60, 0), 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_arc(cr, cx, cy, r - 1.6, 0, 2 * kPi);
    cairo_set_source(cr, edge);
    cairo_stroke(cr);
    cairo_pattern_destroy(edge);
    cairo_set_line_width(cr, 1.0);
    // Overlaps the outer part of the bevel and reaches r + 0.3, so the dark line closes the edge
    // against the disc.
    cairo_arc(cr, cx, cy, r - 0.2, 0, 2 * kPi);
    setSource(cr, Rgb::bytes(90, 50, 0), 0.9);
    cairo_stroke(cr);
}

// Sizes and offsets are fractions of r, so the knob keeps its look at any radius; only the edge
// line has a fixed width of 1 px.
void DevicePainter::paintGlassKnob(cairo_t* cr, double cx, double cy, double r) {
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r);
    addStop(body, 0.0, Rgb::bytes(246, 226, 255));
    addStop(body, 0.3, Rgb::bytes(186, 110, 238));
    addStop(body, 0.72, Rgb::bytes(112, 36, 178));
    addStop(body, 1.0, Rgb::bytes(52, 8, 92));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Light passing through the glass shows at the lower right.
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx + r * 0.45, cy + r * 0.5, 0, cx + r * 0.45, cy + r * 0.5, r * 0.6);
    addStop(glow, 0.0, Rgb::bytes(230, 160, 255), 0.55);
    addStop(glow, 1.0, Rgb::bytes(230, 160, 255), 0.0);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Specular highlight.
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.3, cy - r * 0.45);
    // The unit circle becomes an ellipse of 0.5 r by 0.32 r, and its gradient fades out at that
    // edge. The restore must come before the edge line, or the line would be stretched as well.
    cairo_scale(cr, r * 0.5, r * 0.32);
    cairo_pattern_t* highlight = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    addStop(highlight, 0.0, Rgb{1, 1, 1}, 0.95);
    addStop(highlight, 1.0, Rgb{1, 1, 1}, 0.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_set_source(cr, highlight);
    cairo_fill(cr);
    cairo_pattern_destroy(highlight);
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * kPi);
    setSource(cr, Rgb::bytes(40, 0, 70), 0.7);
    cairo_stroke(cr);
}

void DevicePainter::paintKnobs(Canvas& layer) const {
    // Uses the same centres and radii as Background::outlinePath(), so each knob exactly fills its
    // part of the clip.
    for (const Circle& k : shape_.knobs)
        paintGlassKnob(layer.cr(), k.cx + 0.5, k.cy + 0.5, std::sqrt(k.r2));
}

} // namespace gen
