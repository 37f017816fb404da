/*
 * Draws a triangular pad and its shadow with cairo. triangle derives the corner points from the
 * pad's square and the centre button's position, and both painting methods start from it, so
 * shadow and pad keep the same outline. paint picks colours by look and then stacks glow, body,
 * bevel, gloss and edge line. Its gradients are placed relative to the triangle's centroid, which
 * keeps the light coming from the same direction whichever way the pad points.
 */
#include "PadPainter.h"

#include "Layout.h"

#include <algorithm>
#include <cmath>

namespace gen {
namespace {

constexpr double kCorner = 6.0; // px, corner rounding

struct Colours {
    Rgb light, mid, dark, outline;
    double gloss;
};

Colours colours(PadLook look) {
    switch (look) {
    case PadLook::Pressed:
        return {Rgb::bytes(255, 120, 90), Rgb::bytes(255, 16, 8), Rgb::bytes(200, 0, 0), Rgb::bytes(140, 0, 0), 0.75};
    case PadLook::Played:
        return {Rgb::bytes(255, 246, 232), Rgb::bytes(255, 214, 180), Rgb::bytes(246, 168, 128), Rgb::bytes(214, 120, 90), 0.8};
    case PadLook::Normal: break;
    }
    return {Rgb::bytes(250, 96, 84), Rgb::bytes(206, 18, 18), Rgb::bytes(108, 0, 4), Rgb::bytes(64, 0, 0), 0.6};
}

Point centroid(const std::vector<Point>& t) {
    return {(t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3};
}

} // namespace

// Builds a triangle whose tip points at the centre button. Pad 0 has its square's centre at 157,
// 72, so the direction is 0, 1 and the corners start as 157, 98 and 130, 51 and 184, 51. Their box
// has its middle at y = 74.5, so the last step moves them up by 2.5. A pad number outside 0 to 3
// makes at throw.
std::vector<Point> PadPainter::triangle(int pad) {
    const Place& sq = layout::kPads.at(pad);
    const double sx = sq.x + sq.w / 2.0, sy = sq.y + sq.h / 2.0;
    double dx = layout::kCentreX - sx, dy = layout::kCentreY - sy;
    const double len = std::hypot(dx, dy);
    dx /= len;
    dy /= len;
    const double px = -dy, py = dx;
    std::vector<Point> t{{sx + dx * 26, sy + dy * 26}, {sx - dx * 21 + px * 27, sy - dy * 21 + py * 27},
                         {sx - dx * 21 - px * 27, sy - dy * 21 - py * 27}};
    // Centre the triangle's bounding box in the square.
    double x0 = t[0].x, x1 = t[0].x, y0 = t[0].y, y1 = t[0].y;
    for (const Point& p : t) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    for (Point& p : t) {
        p.x += sx - (x0 + x1) / 2;
        p.y += sy - (y0 + y1) / 2;
    }
    return t;
}

void PadPainter::paintShadow(cairo_t* cr, int pad) {
    std::vector<Point> t = triangle(pad);
    for (int i = 4; i >= 1; --i) {
        // Without the save and restore the offset would add up over the four turns, to 6 px across
        // and 8 px down.
        cairo_save(cr);
        cairo_translate(cr, 1.5, 2.0);
        roundedPolygon(cr, t, kCorner);
        cairo_set_line_width(cr, i * 1.1);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setSource(cr, Rgb{0, 0, 0.08}, 0.09);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void PadPainter::paint(cairo_t* cr, int pad, PadLook look) {
    const std::vector<Point> t = triangle(pad);
    const Colours c = colours(look);
    const Point m = centroid(t);
    if (look == PadLook::Played) {
        // Light glow around the lit pad.
        for (int i = 4; i >= 1; --i) {
            // The body painted afterwards covers the inner half of each stroke, which leaves the
            // glow showing outside the edge.
            roundedPolygon(cr, t, kCorner);
            cairo_set_line_width(cr, i * 1.6);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setSource(cr, Rgb::bytes(255, 240, 214), 0.2);
            cairo_stroke(cr);
        }
    }
    // Body lit from the upper left.
    cairo_pattern_t* body = cairo_pattern_create_radial(m.x - 10, m.y - 11, 2, m.x - 2, m.y - 2, 34);
    addStop(body, 0.0, c.light);
    addStop(body, 0.45, c.mid);
    addStop(body, 1.0, c.dark);
    roundedPolygon(cr, t, kCorner);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // Bevel: light along the upper-left edges, shade along the lower-right ones.
    std::vector<Point> inner;
    for (const Point& p : t) inner.push_back({m.x + (p.x - m.x) * 0.9, m.y + (p.y - m.y) * 0.9});
    cairo_pattern_t* bevel = cairo_pattern_create_linear(m.x - 16, m.y - 16, m.x + 16, m.y + 16);
    addStop(bevel, 0.0, Rgb{1, 1, 1}, 0.6);
    addStop(bevel, 0.45, Rgb{1, 1, 1}, 0.05);
    addStop(bevel, 0.6, Rgb{0, 0, 0}, 0.05);
    addStop(bevel, 1.0, Rgb{0.15, 0, 0}, 0.45);
    roundedPolygon(cr, inner, kCorner * 0.85);
    cairo_set_line_width(cr, 2.2);
    cairo_set_source(cr, bevel);
    cairo_stroke(cr);
    cairo_pattern_destroy(bevel);

    // Gloss: a bright gel highlight over the upper-left half, with a crisp curved lower edge.
    cairo_save(cr);
    std::vector<Point> inset;
    for (const Point& p : t) inset.push_back({m.x + (p.x - m.x) * 0.8 - 0.8, m.y + (p.y - m.y) * 0.8 - 0.8});
    roundedPolygon(cr, inset, kCorner * 0.8);
    cairo_clip(cr);
    // The circle's centre is about 56.6 px from the centroid and its radius is 54, so its rim
    // passes some 2.6 px short of the centroid and forms the curved edge.
    cairo_arc(cr, m.x - 40, m.y - 40, 54, 0, 6.2832);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(m.x - 22, m.y - 22, m.x - 1, m.y - 1);
    addStop(gloss, 0.0, Rgb{1, 1, 1}, c.gloss);
    addStop(gloss, 1.0, Rgb{1, 1, 1}, c.gloss * 0.2);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);

    // Painted last and after the restore, so the gloss clip does not cut it and the line covers
    // the rim of the body.
    roundedPolygon(cr, t, kCorner);
    cairo_set_line_width(cr, 1.3);
    setSource(cr, c.outline, 0.9);
    cairo_stroke(cr);
}

} // namespace gen
