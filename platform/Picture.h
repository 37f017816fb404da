#pragma once
// A picture decoded from BMP data: 8 bits a pixel with a palette, or 24 bits.
// The 8-bit pixel bytes are kept exactly as stored: bottom-up rows padded to 4 bytes.
#include "platform/Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// What GetObjectA tells of a bitmap: the fields the outline code reads.
struct PictureDescription {
    std::int32_t height = 0;        // bmHeight, rows
    std::int32_t bytesPerRow = 0;   // bmWidthBytes
    std::int32_t width = 0;         // bmWidth, px (not used by the outline)
    std::int16_t bitsPerPixel = 0;  // bmBitsPixel
    const std::uint8_t* bits = nullptr; // bmBits: stored rows, the bottom row first
};

class Picture {
public:
    Picture() = default; // no picture
    static std::optional<Picture> fromBmp(std::span<const std::uint8_t> bmp);
    // For tests and tools: an 8-bit picture from top-down indexes (width × height) and a palette.
    static Picture fromIndexes(int width, int height, std::span<const std::uint8_t> topDown,
                               std::span<const std::uint32_t> paletteRgb);
    static Picture fromImage(const Image& image); // 24 bits

    bool empty() const { return !data_; }
    int width() const;
    int height() const;
    int bitsPerPixel() const;
    PictureDescription description() const;     // zeroed when empty
    std::uint32_t rgb(int x, int y) const;      // 0xRRGGBB, top-down coordinates
    const Image& image() const;                 // opaque ARGB, decoded once
    bool operator==(const Picture& o) const { return data_ == o.data_; } // same picture

    struct Data; // decoded once, shared by copies

private:
    std::shared_ptr<const Data> data_;
};

} // namespace platform
