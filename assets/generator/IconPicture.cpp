/*
 * Cuts the device out of the painted background along its outline and shrinks it into the window
 * icon. Control starts in make, which has device fill a 320 px square and reduce average it in 5 ×
 * 5 blocks, since 320 / 5 = 64. The soft picture, the mask and the masked colours come from that
 * one miniature, so they stay aligned.
 */
#include "IconPicture.h"

namespace gen {

Canvas IconPicture::reduce(const Canvas& big, int f) {
    Canvas out(big.width() / f, big.height() / f);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) {
                    const std::uint32_t p = big.argb(x * f + i, y * f + j);
                    for (int k = 0; k < 4; ++k) sum[k] += (p >> (8 * k)) & 255;
                }
            std::uint32_t v = 0;
            const unsigned n = f * f;
            // Adding n / 2 rounds to the nearest value: with f = 5, a sum of 63 gives (63 + 12) /
            // 25 = 3.
            for (int k = 0; k < 4; ++k) v |= ((sum[k] + n / 2) / n) << (8 * k);
            out.setArgb(x, y, v);
        }
    return out;
}

Canvas IconPicture::device(const Background& outline, const Canvas& background) {
    constexpr int kLeft = -2, kTop = -1; // px, the square's corner in the window
    Canvas device(320, 320);
    cairo_t* cr = device.cr();
    // Moves the disc centre of MaskShape::chosen(), 157.5, 158.5, to 159.5, 159.5, the middle of
    // pixel indexes 0 to 319.
    cairo_translate(cr, -kLeft, -kTop);
    outline.outlinePath(cr, false);
    cairo_clip(cr);
    cairo_set_source_surface(cr, background.surface(), 0, 0);
    cairo_paint(cr);
    return device;
}

Icon IconPicture::make(const Background& outline, const Canvas& background) {
    const Canvas small = reduce(device(outline, background), 5);

    Icon icon;
    icon.smooth.paste(small, 0, 0);
    icon.mask.width = icon.mask.height = 64;
    icon.mask.indexes.assign(64 * 64, 0);
    icon.mask.palette[0] = 0x000000;
    icon.mask.palette[1] = 0xffffff;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool opaque = (small.argb(x, y) >> 24) >= 128;
            icon.mask.indexes[y * 64 + x] = opaque ? 1 : 0;
            icon.colour.setRgb(x, y, opaque ? small.rgb(x, y) : 0);
        }
    return icon;
}

} // namespace gen
