#pragma once
// The mask picture and the background picture drawn to the same outline.
#include "BmpWriter.h"
#include "Canvas.h"
#include "MaskShape.h"

namespace gen {

class Background {
public:
    static constexpr std::uint32_t kOutside = 0x8f8480; // RGB 143, 132, 128

    explicit Background(const MaskShape& shape) : shape_(shape) {}
    const MaskShape& shape() const { return shape_; }
    IndexedPicture mask() const;  // index 0 outside, 7 inside
    Canvas paint() const;         // opaque, 320 × 424
    void outlinePath(cairo_t* cr, bool withPanel) const;
    // Pixels that break the edge rule: the flat colour where only outside
    // pixels are near, or the flat colour inside away from the edge.
    int edgeRuleFaults(const Canvas& picture) const;

private:
    const MaskShape& shape_;
};

} // namespace gen
