#pragma once
// Uncompressed BMP files with a 40-byte BITMAPINFOHEADER, rows bottom-up and
// padded to 4 bytes.
#include "Canvas.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct IndexedPicture {
    int width = 0;  // px
    int height = 0; // px
    std::vector<std::uint8_t> indexes;     // top-down, width × height
    std::array<std::uint32_t, 256> palette{}; // 0xRRGGBB
};

class BmpWriter {
public:
    static void write24(const std::string& path, const Canvas& picture); // BGR, opaque
    static void write8(const std::string& path, const IndexedPicture& picture);
};

} // namespace gen
