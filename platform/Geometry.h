#pragma once
// Plain pixel geometry shared by the platform layer.
#include <cstdint>

namespace platform {

struct Point {
    int x = 0; // px
    int y = 0; // px
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;  // px
    int height = 0; // px
    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0;      // px
    int y = 0;      // px
    int width = 0;  // px
    int height = 0; // px
    bool operator==(const Rect&) const = default;
    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

} // namespace platform
