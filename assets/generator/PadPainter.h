#pragma once
// The four red triangular pads, each inside its square and pointing at the
// centre button, in their three looks.
#include "Canvas.h"
#include "Shapes.h"

#include <vector>

namespace gen {

enum class PadLook { Normal, Pressed, Played };

class PadPainter {
public:
    static std::vector<Point> triangle(int pad); // window coordinates
    static void paintShadow(cairo_t* cr, int pad);
    static void paint(cairo_t* cr, int pad, PadLook look);
};

} // namespace gen
