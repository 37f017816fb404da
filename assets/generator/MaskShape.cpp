#include "MaskShape.h"

namespace gen {

bool RoundRect::contains(int x, int y) const {
    if (x < left || x > right || y < top || y > bottom) return false;
    // Corner circle centres sit radius inside the rectangle's outer edges.
    const double l = left - 0.5 + radius, r = right + 0.5 - radius;
    const double t = top - 0.5 + radius, b = bottom + 0.5 - radius;
    const double cx = x < l ? l : (x > r ? r : x);
    const double cy = y < t ? t : (y > b ? b : y);
    const double dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

bool MaskShape::inside(int x, int y) const {
    if (disc.contains(x, y) || panel.contains(x, y)) return true;
    for (const Circle& k : knobs)
        if (k.contains(x, y)) return true;
    return false;
}

// Found by melodrix-mask-search: the disc a little over 131 px so that knobs
// of about 13 px make up the pixel total.
MaskShape MaskShape::chosen() {
    MaskShape s;
    s.disc = {157.5, 158.5, 17275.5}; // r 131.44
    s.knobs = {{
        {255.5, 53.0, 182.75},  // (0) upper right, r 13.52
        {61.0, 53.0, 171.5},    // (1) upper left, r 13.10
        {14.0, 161.0, 179.0},   // (2) left, r 13.38
        {61.5, 266.0, 168.75},  // (3) lower left, r 12.99
        {253.5, 266.0, 168.75}, // (4) lower right, r 12.99
        {301.5, 162.0, 174.75}, // (5) right, r 13.22
    }};
    s.panel = {4, 295, 314, 419, 8.0};
    return s;
}

} // namespace gen
