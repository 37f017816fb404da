#pragma once
// Geometry of the game window's outline: the device disc, six knob discs and
// the bottom panel. Coordinates are pixel indexes (pixel x, y sits at x, y);
// a pixel belongs to a circle when the squared distance of its index to the
// centre is at most radius².
#include <array>

namespace gen {

struct Circle {
    double cx = 0; // px
    double cy = 0; // px
    double r2 = 0; // px², squared radius
    bool contains(int x, int y) const {
        const double dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= r2;
    }
};

struct RoundRect {
    int left = 0, top = 0, right = 0, bottom = 0; // px, inclusive
    double radius = 0;                             // px, corner radius
    bool contains(int x, int y) const;
};

class MaskShape {
public:
    Circle disc;
    std::array<Circle, 6> knobs; // in Moveit order
    RoundRect panel;

    // The parameters found by the mask search (see MaskSearch.cpp).
    static MaskShape chosen();
    bool inside(int x, int y) const;
};

} // namespace gen
