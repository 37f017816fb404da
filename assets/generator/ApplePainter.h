#pragma once
// The centre button: a glossy apple with a chrome outline; lit, it turns pale
// peach in a bright yellow glow.
#include <cairo.h>

namespace gen {

enum class AppleLook { Normal, Lit };

class ApplePainter {
public:
    static void paint(cairo_t* cr, AppleLook look);

private:
    static void bodyPath(cairo_t* cr);
    static void leaf(cairo_t* cr);
};

} // namespace gen
