/*
 * Wraps a pixman region so that copying, moving and freeing follow normal C++ rules. Every
 * constructor leaves r_ initialised, which the set operations and the destructor rely on. The
 * const_casts serve pixman signatures that take non-const pointers for regions they only read.
 */
#include "platform/Region.h"

#include <utility>

namespace platform {

Region::Region() { pixman_region32_init(&r_); }

Region::Region(Rect r) {
    // A negative size would turn into a huge unsigned one, so such a rectangle gives an empty
    // region.
    if (r.width > 0 && r.height > 0)
        pixman_region32_init_rect(&r_, r.x, r.y, static_cast<unsigned>(r.width), static_cast<unsigned>(r.height));
    else
        pixman_region32_init(&r_);
}

Region::Region(const Region& other) {
    // pixman copies into an existing region, so the target must be initialised first.
    pixman_region32_init(&r_);
    pixman_region32_copy(&r_, const_cast<pixman_region32_t*>(&other.r_));
}

// The source is left as a valid empty region, which its destructor can still free.
Region::Region(Region&& other) noexcept {
    pixman_region32_init(&r_);
    std::swap(r_, other.r_);
}

// The parameter is already a copy or a moved value; after the swap its destructor frees the old
// contents.
Region& Region::operator=(Region other) noexcept {
    swap(*this, other);
    return *this;
}

Region::~Region() { pixman_region32_fini(&r_); }

void swap(Region& a, Region& b) noexcept { std::swap(a.r_, b.r_); }

void Region::unite(const Region& other) {
    pixman_region32_union(&r_, &r_, const_cast<pixman_region32_t*>(&other.r_));
}

void Region::unite(Rect r) {
    if (r.width <= 0 || r.height <= 0) return;
    pixman_region32_union_rect(&r_, &r_, r.x, r.y, static_cast<unsigned>(r.width), static_cast<unsigned>(r.height));
}

void Region::intersect(const Region& other) {
    pixman_region32_intersect(&r_, &r_, const_cast<pixman_region32_t*>(&other.r_));
}

std::vector<Rect> Region::rects() const {
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&r_), &n);
    std::vector<Rect> out;
    out.reserve(static_cast<std::size_t>(n));
    // x2 and y2 lie just outside the box: x1 = 10 and x2 = 30 give a width of 20.
    for (int i = 0; i < n; ++i)
        out.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1, boxes[i].y2 - boxes[i].y1});
    return out;
}

bool Region::contains(int x, int y) const {
    return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&r_), x, y, nullptr) != 0;
}

std::int64_t Region::area() const {
    std::int64_t total = 0;
    // The rectangles of a pixman region never overlap, so no pixel is counted twice.
    for (const Rect& r : rects()) total += static_cast<std::int64_t>(r.width) * r.height;
    return total;
}

bool Region::empty() const { return pixman_region32_not_empty(const_cast<pixman_region32_t*>(&r_)) == 0; }

Rect Region::extents() const {
    const pixman_box32_t* e = pixman_region32_extents(const_cast<pixman_region32_t*>(&r_));
    if (empty()) return {};
    return {e->x1, e->y1, e->x2 - e->x1, e->y2 - e->y1};
}

void Region::translate(int dx, int dy) { pixman_region32_translate(&r_, dx, dy); }

} // namespace platform
