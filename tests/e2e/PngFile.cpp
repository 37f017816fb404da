/*
 * Turns a block of 0xRRGGBB pixels into a PNG file without a compression library. writePng lays
 * the rows out as raw bytes, wraps them in a zlib stream of stored blocks with its own checksum,
 * and hands header, data and end marker to chunk in that order. chunk frames each one with its
 * length and CRC, using put32 for the big-endian numbers.
 */
#include "PngFile.h"

#include <array>
#include <fstream>
#include <string>

namespace e2e {

namespace {

// The table is built once, on the first call. The register starts with all bits set and is
// inverted at the end, as PNG readers expect.
std::uint32_t crc32(const std::string& bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The CRC covers the type and the data but not the length, so body joins just those two.
void chunk(std::ofstream& file, const char* type, const std::string& data) {
    std::string len, body = std::string(type) + data, crc;
    put32(len, static_cast<std::uint32_t>(data.size()));
    put32(crc, crc32(body));
    file << len << body << crc;
}

} // namespace

bool writePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint32_t>& rgb) {
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return false;
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            raw.push_back(static_cast<char>(p >> 16));
            raw.push_back(static_cast<char>(p >> 8));
            raw.push_back(static_cast<char>(p));
        }
    }
    // zlib stream of stored deflate blocks
    std::string z = "\x78\x01";
    // Adler-32 of the uncompressed bytes, filter bytes included; a starts at 1 and b sums the
    // running values of a.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block's length has 16 bits, so 100000 bytes become one block of 65535 and a last
    // one of 34465. Length and complement go low byte first, unlike the checksum after them.
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, at, n);
        if (last) break;
    }
    put32(z, (b << 16) | a);
    std::string header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes, which would otherwise end the string.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
    std::ofstream file(path, std::ios::binary);
    file << "\x89PNG\r\n\x1a\n";
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", z);
    chunk(file, "IEND", "");
    return static_cast<bool>(file);
}

} // namespace e2e
