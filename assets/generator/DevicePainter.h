#pragma once
// The device's disc, its yellow centre ring and its six glass knobs.
#include "Canvas.h"
#include "MaskShape.h"

namespace gen {

class DevicePainter {
public:
    explicit DevicePainter(const MaskShape& shape) : shape_(shape) {}
    void paintDisc(Canvas& layer) const;
    void paintCentreRing(Canvas& layer) const;
    void paintKnobs(Canvas& layer) const;
    static void paintGlassKnob(cairo_t* cr, double cx, double cy, double r);

private:
    const MaskShape& shape_;
};

// Darkens or lightens each pixel of the layer inside the circle by grain and cloud noise.
void textureCircle(Canvas& layer, double cx, double cy, double r, double amount, unsigned seed);
void textureRect(Canvas& layer, int x, int y, int w, int h, double amount, unsigned seed);

} // namespace gen
