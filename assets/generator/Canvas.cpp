/*
 * Gives access to one cairo image surface in two ways: drawing through its context and reading or
 * writing single pixels in memory. The pixel methods flush cairo's pending drawing first and mark
 * the surface dirty after a write, so both ways can be mixed freely. They don't check coordinates,
 * so callers must stay within the canvas. Copying goes through paste(), which replaces pixels,
 * while over() blends them.
 */
#include "Canvas.h"

#include <algorithm>
#include <stdexcept>

namespace gen {

void setSource(cairo_t* cr, const Rgb& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }
void addStop(cairo_pattern_t* p, double offset, const Rgb& c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_.get())) {
    // cairo_create() on a failed surface returns a context in an error state, not null, so
    // checking after both are made is early enough.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo surface");
}

Canvas::Canvas(const Canvas& other) : Canvas(other.width_, other.height_) { paste(other, 0, 0); }

Canvas& Canvas::operator=(const Canvas& other) {
    if (this != &other) {
        // The copy is made first, so if it throws this canvas keeps its old pixels.
        Canvas copy(other);
        *this = std::move(copy);
    }
    return *this;
}

std::uint32_t Canvas::argb(int x, int y) const {
    cairo_surface_flush(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    // The stride is in bytes and may exceed 4 × width, so the row is found before the cast to
    // 32-bit pixels.
    return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
}

void Canvas::setArgb(int x, int y, std::uint32_t value) {
    cairo_surface_flush(surface_.get());
    unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = value;
    cairo_surface_mark_dirty(surface_.get());
}

std::uint32_t Canvas::rgb(int x, int y) const {
    const std::uint32_t p = argb(x, y);
    const std::uint32_t a = p >> 24;
    // Avoids dividing by zero; a fully transparent pixel reads as black.
    if (a == 0) return 0;
    // Divides the alpha out with rounding: c = 64 at a = 128 gives (16320 + 64) / 128 = 128. The
    // cap handles a channel larger than its alpha.
    auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return un((p >> 16) & 255) << 16 | un((p >> 8) & 255) << 8 | un(p & 255);
}

void Canvas::setRgb(int x, int y, std::uint32_t rgb) { setArgb(x, y, 0xff000000u | (rgb & 0xffffffu)); }

Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    cairo_t* c = out.cr();
    cairo_save(c);
    // Copies alpha too instead of blending; parts of the area beyond this canvas come out
    // transparent.
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(c, surface_.get(), -x, -y);
    cairo_paint(c);
    cairo_restore(c);
    return out;
}

void Canvas::paste(const Canvas& src, int x, int y) {
    cairo_t* c = cr();
    cairo_save(c);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    // The rectangle limits the replacement. A plain paint with this operator would also clear the
    // pixels around src.
    cairo_rectangle(c, x, y, src.width(), src.height());
    cairo_set_source_surface(c, src.surface(), x, y);
    cairo_fill(c);
    cairo_restore(c);
}

void Canvas::over(const Canvas& src, double x, double y, double alpha) {
    cairo_t* c = cr();
    cairo_save(c);
    cairo_set_source_surface(c, src.surface(), x, y);
    cairo_paint_with_alpha(c, alpha);
    cairo_restore(c);
}

void Canvas::writePng(const std::string& path) const {
    cairo_surface_flush(surface_.get());
    if (cairo_surface_write_to_png(surface_.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

} // namespace gen
