#pragma once
// The bottom panel: a light-grey bevelled rim around a dark textured blue
// face with the key help, the Easy box, the multiplier box, the arrow cross,
// the gauge's slot and the banners' strip.
#include "Canvas.h"
#include "MaskShape.h"

namespace gen {

class PanelPainter {
public:
    explicit PanelPainter(const RoundRect& panel) : panel_(panel) {}
    void paint(Canvas& layer) const;
    // The panel's lettering: near-white, squarish, about 10 px high.
    static void selectLetterFont(cairo_t* cr);
    static void letters(cairo_t* cr, const char* text, double x, double y);

private:
    void paintRim(cairo_t* cr) const;
    static void paintArrowCross(cairo_t* cr);
    static void paintGaugeFrame(cairo_t* cr);
    static void paintBoxes(cairo_t* cr);
    const RoundRect& panel_;
};

} // namespace gen
