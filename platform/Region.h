#pragma once
// A set of pixel rectangles (pixman), the window outline's building block.
#include "platform/Geometry.h"

#include <pixman.h>

#include <cstdint>
#include <vector>

namespace platform {

class Region {
public:
    Region();                    // empty (CreateRectRgn 0,0,0,0)
    explicit Region(Rect r);     // one rectangle (CreateRectRgn)
    Region(const Region& other);
    Region(Region&& other) noexcept;
    Region& operator=(Region other) noexcept;
    ~Region();

    void unite(const Region& other); // CombineRgn RGN_OR
    void unite(Rect r);
    void intersect(const Region& other);
    std::vector<Rect> rects() const;
    bool contains(int x, int y) const;
    std::int64_t area() const;   // px
    bool empty() const;
    Rect extents() const;
    void translate(int dx, int dy);

    friend void swap(Region& a, Region& b) noexcept;

private:
    pixman_region32_t r_;
};

} // namespace platform
