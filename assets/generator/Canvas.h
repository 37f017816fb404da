/*
 * Supplies the colour type and the owned drawing surface that the painters share. Painters draw
 * through the raw pointer from cr(), which stays valid only while its Canvas keeps the surface.
 * Rgb does its arithmetic without clamping. A moved-from Canvas keeps its width and height but has
 * no surface, so it must be assigned again before any drawing.
 */
#pragma once
// Colours and cairo drawing surfaces for the painters.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

namespace gen {

struct Rgb {
    double r = 0, g = 0, b = 0; // 0..1
    static Rgb bytes(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
    // t = 0 gives this colour and t = 1 gives o: black mixed with white at 0.25 is 0.25 in each
    // channel.
    Rgb mix(const Rgb& o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }
    Rgb scaled(double k) const { return {r * k, g * k, b * k}; }
};

void setSource(cairo_t* cr, const Rgb& c, double alpha = 1.0);
void addStop(cairo_pattern_t* p, double offset, const Rgb& c, double alpha = 1.0);

// A cairo ARGB32 image surface with its drawing context.
class Canvas {
public:
    Canvas(int width, int height); // fully transparent
    Canvas(const Canvas& other);   // pixel copy
    Canvas& operator=(const Canvas& other);
    Canvas(Canvas&&) noexcept = default;
    Canvas& operator=(Canvas&&) noexcept = default;

    int width() const { return width_; }   // px
    int height() const { return height_; } // px
    // const here covers only the handle: the pixels can still be drawn on through a const Canvas.
    cairo_t* cr() const { return cr_.get(); }
    cairo_surface_t* surface() const { return surface_.get(); }

    std::uint32_t argb(int x, int y) const;          // premultiplied
    void setArgb(int x, int y, std::uint32_t value); // premultiplied
    std::uint32_t rgb(int x, int y) const;           // 0xRRGGBB, unpremultiplied
    void setRgb(int x, int y, std::uint32_t rgb);    // opaque

    Canvas crop(int x, int y, int w, int h) const;
    void paste(const Canvas& src, int x, int y);                 // replaces pixels
    void over(const Canvas& src, double x, double y, double alpha = 1.0); // composites
    void writePng(const std::string& path) const;

private:
    struct SurfaceFree { void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); } };
    struct ContextFree { void operator()(cairo_t* c) const { cairo_destroy(c); } };
    int width_ = 0;  // px
    int height_ = 0; // px
    // Must be declared before cr_: the constructor creates the context from this surface, and
    // members are destroyed in reverse order, context first.
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface_;
    std::unique_ptr<cairo_t, ContextFree> cr_;
};

} // namespace gen
