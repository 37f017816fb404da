#pragma once
// The 64 × 64 window icon: the device in miniature with a 1-bit mask.
#include "Background.h"

namespace gen {

struct Icon {
    Canvas colour{64, 64};
    IndexedPicture mask; // index 0 transparent, 1 opaque
    Canvas smooth{64, 64}; // with soft edges, for the desktop
};

class IconPicture {
public:
    static Icon make(const Background& outline, const Canvas& background);
    // The device alone, cut to its outline, in a 320 × 320 square round its centre.
    static Canvas device(const Background& outline, const Canvas& background);
    // Box-filtered reduction of a premultiplied picture by a whole factor.
    static Canvas reduce(const Canvas& big, int factor);
};

} // namespace gen
