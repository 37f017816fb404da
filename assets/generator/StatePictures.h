#pragma once
// Lit looks of the pads and the centre button, and the knobs' pictures: cut
// from the background at their places with only the changing part drawn anew.
#include "Canvas.h"
#include "Controls.h"
#include "PadPainter.h"

namespace gen {

class StatePictures {
public:
    explicit StatePictures(const Canvas& background) : controls_(background) {}
    Canvas pad(int pad, PadLook look) const;
    Canvas centreLit() const;
    Canvas knob(int knob) const;

private:
    Controls controls_;
};

} // namespace gen
