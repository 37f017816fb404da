/*
 * Builds a whole BMP file in memory and writes it in one go: headers(), a palette for 8-bit
 * pictures, then the rows from the last to the first. The stride in headers() and the padding in
 * the row loops are worked out separately and must agree, or the sizes in the header would not fit
 * the data.
 */
#include "BmpWriter.h"

#include "LittleEndian.h"

#include <fstream>
#include <stdexcept>

namespace gen {
namespace {


std::vector<std::uint8_t> headers(int width, int height, int bits, int paletteEntries) {
    // Rounds the row up to a multiple of 4: 5 pixels of 24 bits are 15 bytes, (15 + 3) & ~3 = 16.
    const std::uint32_t stride = ((width * bits / 8) + 3) & ~3u;
    // The pixels start after both headers and the palette: 54 without one, 1078 with 256 entries.
    const std::uint32_t offset = 14 + 40 + 4 * paletteEntries;
    const std::uint32_t imageSize = stride * height;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + imageSize);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, width);
    put32(out, height); // positive: bottom-up
    put16(out, 1);
    put16(out, bits);
    put32(out, 0); // BI_RGB
    put32(out, imageSize);
    put32(out, 3780); // 96 dpi
    put32(out, 3780);
    put32(out, paletteEntries);
    put32(out, 0);
    return out;
}

void save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in its failed state, so this test covers the open as well as
    // the write.
    if (!f) throw std::runtime_error("cannot write " + path);
}

} // namespace

void BmpWriter::write24(const std::string& path, const Canvas& picture) {
    const int w = picture.width(), h = picture.height();
    std::vector<std::uint8_t> out = headers(w, h, 24, 0);
    // The outer % 4 turns a pad of 4 into 0 for rows that already fit, such as 320 pixels with 960
    // bytes.
    const int pad = (4 - (w * 3) % 4) % 4;
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = picture.rgb(x, y);
            out.push_back(c & 255);
            out.push_back((c >> 8) & 255);
            out.push_back((c >> 16) & 255);
        }
        for (int i = 0; i < pad; ++i) out.push_back(0);
    }
    save(path, out);
}

void BmpWriter::write8(const std::string& path, const IndexedPicture& picture) {
    const int w = picture.width, h = picture.height;
    std::vector<std::uint8_t> out = headers(w, h, 8, 256);
    for (std::uint32_t c : picture.palette) {
        out.push_back(c & 255);
        out.push_back((c >> 8) & 255);
        out.push_back((c >> 16) & 255);
        // Palette entries take four bytes; the last is reserved and zero.
        out.push_back(0);
    }
    const int pad = (4 - w % 4) % 4;
    for (int y = h - 1; y >= 0; --y) {
        // at() throws if indexes holds fewer than width × height values, before save() has touched
        // the file.
        for (int x = 0; x < w; ++x) out.push_back(picture.indexes.at(static_cast<std::size_t>(y) * w + x));
        for (int i = 0; i < pad; ++i) out.push_back(0);
    }
    save(path, out);
}

} // namespace gen
