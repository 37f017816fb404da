#pragma once
// A 32-bit ARGB pixel buffer: what the forms compose and the window system presents.
#include <cstdint>
#include <vector>

namespace platform {

struct Image {
    int width = 0;  // px
    int height = 0; // px
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, rows top-down, no padding

    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0xFF000000u)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

} // namespace platform
