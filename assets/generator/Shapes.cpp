/*
 * Adds rounded outlines to cairo's current path and draws text placed by its ink. The two shape
 * helpers leave filling or stroking to the caller, who can combine several since each starts a new
 * sub-path. The text helpers draw at once with the font and source already set on cr, so those
 * must be chosen first.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace gen {

void roundedPolygon(cairo_t* cr, const std::vector<Point>& p, double radius) {
    const std::size_t n = p.size();
    cairo_new_sub_path(cr);
    for (std::size_t i = 0; i < n; ++i) {
        const Point& prev = p[(i + n - 1) % n];
        const Point& c = p[i];
        const Point& next = p[(i + 1) % n];
        const double lin = std::hypot(c.x - prev.x, c.y - prev.y), lout = std::hypot(next.x - c.x, next.y - c.y);
        // Stopping at half of each side keeps neighbouring corners from overlapping: a radius of 8
        // on a 10 px side becomes 5. Corners next to each other must differ, because the lines
        // below divide by the side lengths.
        const double d = std::min({radius, lin / 2, lout / 2});
        const Point a{c.x - (c.x - prev.x) / lin * d, c.y - (c.y - prev.y) / lin * d};
        const Point b{c.x + (next.x - c.x) / lout * d, c.y + (next.y - c.y) / lout * d};
        if (i == 0) cairo_move_to(cr, a.x, a.y);
        else cairo_line_to(cr, a.x, a.y);
        // Control points two thirds of the way to the corner approximate a round arc.
        cairo_curve_to(cr, a.x + (c.x - a.x) * 0.66, a.y + (c.y - a.y) * 0.66, b.x + (c.x - b.x) * 0.66,
                       b.y + (c.y - b.y) * 0.66, b.x, b.y);
    }
    cairo_close_path(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    constexpr double kPi = 3.14159265358979323846;
    cairo_new_sub_path(cr);
    // With y pointing down, growing angles run clockwise, from the top right corner round to the
    // top left. cairo_arc joins each arc to the one before with a straight side.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void textAt(cairo_t* cr, const char* text, double x, double y) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_move_to(cr, x - e.x_bearing, y - e.y_bearing);
    cairo_show_text(cr, text);
}

void textCentred(cairo_t* cr, const char* text, double cx, double cy) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, text);
}

} // namespace gen
