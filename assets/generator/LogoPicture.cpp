/*
 * Paints the splash logo on one canvas and turns it into a palette picture. paint works from back
 * to front: the plain ground, the violet glow, the reduced device, the word with its notes, then
 * the loading text. Later layers cover or blend with earlier ones, so the order counts. The
 * painting helpers share one cairo context and leave font settings behind in it. make passes the
 * finished canvas to the quantizer.
 */
#include "LogoPicture.h"

#include "IconPicture.h"
#include "Quantizer.h"
#include "Shapes.h"

#include <cmath>

namespace gen {
namespace {

constexpr int kWidth = 240, kHeight = 231; // px
constexpr int kLogoBottom = 161;          // px, last row of the logo

Rgb rgbOf(std::uint32_t v) { return Rgb::bytes(v >> 16, (v >> 8) & 255, v & 255); }

} // namespace

void LogoPicture::paintWord(cairo_t* cr) {
    const char* word = "Melodrix";
    cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 44);
    cairo_text_extents_t e;
    cairo_text_extents(cr, word, &e);
    // The ink begins x_bearing to the right of the text origin, so subtracting it centres the ink
    // itself: width 200 and bearing 2 give x = 18 and ink from 20 to 220.
    const double x = (kWidth - e.width) / 2 - e.x_bearing, baseline = 140;
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, word);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The strokes narrow from 10.8 to 4.2 px, so their thin colour piles up near the letters and
    // fades outward. Each keeps the path for the next one.
    for (int i = 4; i >= 1; --i) {
        cairo_set_line_width(cr, 2 + i * 2.2);
        setSource(cr, Rgb::bytes(150, 90, 255), 0.07);
        cairo_stroke_preserve(cr);
    }
    cairo_set_line_width(cr, 3.0);
    setSource(cr, Rgb::bytes(30, 10, 4));
    cairo_stroke_preserve(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, baseline + e.y_bearing, 0, baseline + e.y_bearing + e.height);
    addStop(gold, 0.0, Rgb::bytes(255, 252, 214));
    addStop(gold, 0.42, Rgb::bytes(255, 204, 60));
    addStop(gold, 0.52, Rgb::bytes(206, 130, 10));
    addStop(gold, 0.75, Rgb::bytes(250, 190, 40));
    addStop(gold, 1.0, Rgb::bytes(150, 80, 0));
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    // A fine bright line along the letters' upper edges.
    cairo_save(cr);
    // cairo_fill used up the word's path, so it is built again, first as a clip and then, shifted,
    // as a line; the restore lifts the clip before the notes.
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, word);
    cairo_clip(cr);
    cairo_move_to(cr, x + 0.8, baseline + 1.2);
    cairo_text_path(cr, word);
    cairo_set_line_width(cr, 1.0);
    setSource(cr, Rgb::bytes(120, 60, 0), 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Musical notes drifting beside the word.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    struct Note { const char* glyph; double x, y, size, alpha; };
    const Note notes[] = {{"\u266A", 22, 70, 22, 0.8}, {"\u266B", 196, 62, 26, 0.85}, {"\u266A", 205, 98, 16, 0.55},
                          {"\u266B", 30, 38, 14, 0.45}};
    for (const Note& n : notes) {
        cairo_set_font_size(cr, n.size);
        setSource(cr, Rgb::bytes(200, 170, 255), n.alpha);
        cairo_move_to(cr, n.x, n.y);
        cairo_show_text(cr, n.glyph);
    }
}

void LogoPicture::paintLoading(cairo_t* cr) {
    const char* text = "Loading...";
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // Unhinted outlines scale exactly, so the ink box lands where it is put.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    constexpr double kProbe = 100; // px, a size large enough for exact extents
    cairo_set_font_size(cr, kProbe);
    cairo_text_extents_t probe;
    cairo_text_extents(cr, text, &probe);
    // Scaled so that the ink fills x 13 to 92 and rows 184 to 200.
    cairo_matrix_t m;
    // Unhinted ink grows in proportion to the scale, so a probe 500 px wide would get 80 * 100 /
    // 500 = 16 horizontally and come out 80 px wide.
    cairo_matrix_init_scale(&m, 80 * kProbe / probe.width, 17 * kProbe / probe.height);
    cairo_set_font_matrix(cr, &m);
    setSource(cr, rgbOf(kLoading));
    textAt(cr, text, 13, 184);
}

Canvas LogoPicture::paint(const Background& outline, const Canvas& background) {
    Canvas c(kWidth, kHeight);
    cairo_t* cr = c.cr();
    setSource(cr, rgbOf(kGround));
    cairo_paint(cr);
    // A violet glow behind the logo that fades out above its last row.
    cairo_pattern_t* glow = cairo_pattern_create_radial(120, 80, 4, 120, 84, 86);
    addStop(glow, 0.0, Rgb::bytes(86, 60, 170), 0.9);
    addStop(glow, 0.55, Rgb::bytes(50, 34, 120), 0.45);
    addStop(glow, 1.0, rgbOf(kGround), 0.0);
    // The glow's outer circle reaches down to 84 + 86 = 170, so this rectangle ends it after row
    // 161 and keeps the rows below plain.
    cairo_rectangle(cr, 0, 0, kWidth, kLogoBottom + 1);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // The device in miniature above the word.
    const Canvas small = IconPicture::reduce(IconPicture::device(outline, background), 4);
    // The 320 px square shrinks to 80 px, so starting at 120 - 40 centres it in the 240 px width.
    c.over(small, 120 - 40, 6);
    paintWord(cr);
    paintLoading(cr);
    return c;
}

IndexedPicture LogoPicture::make(const Background& outline, const Canvas& background) {
    return Quantizer::quantize(paint(outline, background), {kGround, kLoading});
}

} // namespace gen
