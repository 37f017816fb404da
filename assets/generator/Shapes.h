#pragma once
// Path helpers shared by the painters.
#include <cairo.h>

#include <vector>

namespace gen {

struct Point {
    double x = 0, y = 0;
};

// A closed polygon whose corners are rounded with the given radius (px).
void roundedPolygon(cairo_t* cr, const std::vector<Point>& corners, double radius);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Text drawn with its ink box's top-left corner at x, y.
void textAt(cairo_t* cr, const char* text, double x, double y);
// Text centred on cx, cy by its ink box.
void textCentred(cairo_t* cr, const char* text, double cx, double cy);

} // namespace gen
