/*
 * Builds 8-bit and 24-bit BMP files in memory as byte vectors. Each writer works out its padded
 * row size first, since the header holds the data size and is never patched later. Palette and
 * pixels are then appended to the same vector, so the order of the calls is the file's layout.
 */
#include "tests/support/BmpWriter.h"

namespace testsupport {

namespace {
// Low byte first on any host: 0x01020304 becomes 04 03 02 01.
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
std::vector<std::uint8_t> header(int width, int height, int bits, std::uint32_t colours, std::uint32_t dataSize) {
    std::vector<std::uint8_t> b = {'B', 'M'};
    // 14 bytes of file header plus 40 of info header, then four per palette entry: 256 colours put
    // the pixels at 1078.
    std::uint32_t offset = 54 + 4 * colours;
    put32(b, offset + dataSize);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(width));
    // A negative height wraps to its two's complement form, which marks the rows as stored
    // top-down.
    put32(b, static_cast<std::uint32_t>(height));
    put16(b, 1);
    put16(b, static_cast<std::uint16_t>(bits));
    put32(b, 0);
    put32(b, dataSize);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, colours);
    put32(b, 0);
    return b;
}
} // namespace

// topDown needs at least width * height entries, as its size isn't checked.
std::vector<std::uint8_t> bmp8(int width, int height, const std::vector<std::uint8_t>& topDown,
                               const std::vector<std::uint32_t>& paletteRgb) {
    // Rows are padded to a multiple of four bytes: width 5 gives 8, width 4 stays 4.
    const int row = (width + 3) / 4 * 4;
    auto b = header(width, height, 8, 256, static_cast<std::uint32_t>(row * height));
    // Always 256 entries, as the header announces; missing colours become black and extra ones are
    // ignored.
    for (int i = 0; i < 256; ++i) {
        std::uint32_t c = i < static_cast<int>(paletteRgb.size()) ? paletteRgb[static_cast<std::size_t>(i)] : 0;
        b.push_back(static_cast<std::uint8_t>(c));
        b.push_back(static_cast<std::uint8_t>(c >> 8));
        b.push_back(static_cast<std::uint8_t>(c >> 16));
        b.push_back(0);
    }
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < row; ++x)
            b.push_back(x < width ? topDown[static_cast<std::size_t>(y * width + x)] : 0);
    return b;
}

std::vector<std::uint8_t> bmp24(const platform::Image& image, bool topDown) {
    const int row = (image.width * 3 + 3) / 4 * 4;
    auto b = header(image.width, topDown ? -image.height : image.height, 24, 0, static_cast<std::uint32_t>(row * image.height));
    for (int i = 0; i < image.height; ++i) {
        // With height 3 and bottom-up order, i = 0 takes row 2.
        int y = topDown ? i : image.height - 1 - i;
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t c = image.at(x, y);
            b.push_back(static_cast<std::uint8_t>(c));
            b.push_back(static_cast<std::uint8_t>(c >> 8));
            b.push_back(static_cast<std::uint8_t>(c >> 16));
        }
        for (int p = image.width * 3; p < row; ++p) b.push_back(0);
    }
    return b;
}

} // namespace testsupport
