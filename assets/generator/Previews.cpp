/*
 * Pastes pictures, looked up by name, onto the background at their layout positions to show whole
 * windows. The open and closed views share window(), while the playing view sets out its own mix
 * of looks; all three are cut to the outline last, so that no pasted picture stays visible outside
 * it. The splash view needs nothing but the logo passed in. The outline and the picture set are
 * held by reference and must outlive the object.
 */
#include "Previews.h"

#include "Layout.h"
#include "Shapes.h"

namespace gen {

// at() throws std::out_of_range for an unknown name, so a renamed picture stops the run instead of
// leaving a gap.
void Previews::place(Canvas& c, const std::string& name, int x, int y) const { c.paste(pictures_.at(name), x, y); }

void Previews::cutToOutline(Canvas& c) const {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (!outline_.shape().inside(x, y)) c.setArgb(x, y, 0);
}

Canvas Previews::window(int height, bool withPanel) const {
    Canvas c(layout::kWidth, height);
    place(c, "background", 0, 0);
    place(c, "level_01", layout::kLevel.x, layout::kLevel.y);
    place(c, "help_normal", layout::kHelp.x, layout::kHelp.y);
    place(c, "off_up", layout::kOff.x, layout::kOff.y);
    place(c, "reset_up", layout::kReset.x, layout::kReset.y);
    if (withPanel) {
        place(c, "check_empty", layout::kCheck.x, layout::kCheck.y);
        place(c, "multiply_x5", layout::kMultiply.x, layout::kMultiply.y);
        place(c, "gauge_bar", layout::kGauge.x, layout::kGauge.y);
        place(c, "banner_ready", layout::kBanner.x, layout::kBanner.y);
    }
    return c;
}

Canvas Previews::gameOpen() const {
    Canvas c = window(layout::kOpenHeight, true);
    cutToOutline(c);
    return c;
}

Canvas Previews::gameClosed() const {
    Canvas c = window(layout::kClosedHeight, false);
    cutToOutline(c);
    return c;
}

Canvas Previews::playing() const {
    Canvas c(layout::kWidth, layout::kClosedHeight);
    place(c, "background", 0, 0);
    // The picture's number and the index into kPads must agree, or the lit pad lands in another
    // pad's place.
    place(c, "pad_played_1", layout::kPads[1].x, layout::kPads[1].y);
    place(c, "centre_lit", layout::kCentre.x, layout::kCentre.y);
    place(c, "level_03", layout::kLevel.x, layout::kLevel.y);
    place(c, "help_hover", layout::kHelp.x, layout::kHelp.y);
    place(c, "off_up", layout::kOff.x, layout::kOff.y);
    place(c, "reset_down", layout::kReset.x, layout::kReset.y);
    cutToOutline(c);
    return c;
}

Canvas Previews::splash(const Canvas& logo) {
    Canvas c(239, 228);
    c.paste(logo, 0, 0);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 8, 204, 221, 17);
    cairo_clip(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 12); // 9 pt at 96 dpi
    const char* text = "Initialize Surface Capture";
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_font_extents_t f;
    cairo_font_extents(cr, &f);
    // Centres across by the advance, and down by the font's line height, so the baseline does not
    // depend on which letters the text has. With an ascent of 11 and a descent of 3 it lies at 204
    // + 1.5 + 11 = 216.5.
    cairo_move_to(cr, 8 + (221 - e.x_advance) / 2, 204 + (17 - (f.ascent + f.descent)) / 2 + f.ascent);
    setSource(cr, Rgb::bytes(145, 143, 175));
    cairo_show_text(cr, text);
    return c;
}

} // namespace gen
