/*
 * Each picture starts as a cut of the background taken by controls_; pad and centreLit paint the
 * new look over it and then call restoreRing, while knob returns the cut as it is.
 */
#include "StatePictures.h"

#include "ApplePainter.h"
#include "Layout.h"

namespace gen {

Canvas StatePictures::pad(int i, PadLook look) const {
    const Place& p = layout::kPads.at(i);
    Canvas c = controls_.cut(p);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // PadPainter draws in the coordinates of the whole background, so the origin moves by the
    // place's corner to bring the pad onto the small canvas.
    cairo_translate(cr, -p.x, -p.y);
    PadPainter::paint(cr, i, look);
    cairo_restore(cr);
    controls_.restoreRing(c, p);
    return c;
}

Canvas StatePictures::centreLit() const {
    const Place& p = layout::kCentre;
    Canvas c = controls_.cut(p);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, -p.x, -p.y);
    ApplePainter::paint(cr, AppleLook::Lit);
    cairo_restore(cr);
    controls_.restoreRing(c, p);
    return c;
}

Canvas StatePictures::knob(int i) const { return controls_.cut(layout::kKnobs.at(i)); }

} // namespace gen
