/*
 * Loads a whole WAV file, checks its RIFF and WAVE tags, then walks the chunks to collect the
 * format fields and the 16-bit samples that peak scans. A file without both a format and a data
 * chunk yields nullopt.
 */
#include "WavFile.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace skintest {

std::optional<WavFile> WavFile::read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto le16 = [&](std::size_t at) { return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8); };
    auto le32 = [&](std::size_t at) { return le16(at) | le16(at + 2) << 16; };
    auto tag = [&](std::size_t at, const char* t) { return std::equal(t, t + 4, b.begin() + static_cast<std::ptrdiff_t>(at)); };
    if (b.size() < 12 || !tag(0, "RIFF") || !tag(8, "WAVE")) return std::nullopt;
    WavFile w;
    bool haveFormat = false, haveData = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::size_t size = le32(at + 4);
        // The size comes from the file, so a chunk that runs past the end is refused before its
        // contents are read.
        if (at + 8 + size > b.size()) return std::nullopt;
        if (tag(at, "fmt ") && size >= 16) {
            w.format = static_cast<int>(le16(at + 8));
            w.channels = static_cast<int>(le16(at + 10));
            w.rate = static_cast<int>(le32(at + 12));
            w.bits = static_cast<int>(le16(at + 22));
            haveFormat = true;
        } else if (tag(at, "data")) {
            // An odd last byte is left out, as it makes no sample.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(static_cast<std::int16_t>(le16(at + 8 + i)));
            haveData = true;
        }
        // Chunks are padded to even length: size 5 advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || !haveData) return std::nullopt;
    return w;
}

int WavFile::peak() const {
    int p = 0;
    // Widening to int lets -32768 become 32768.
    for (std::int16_t s : samples) p = std::max(p, std::abs(int(s)));
    return p;
}

} // namespace skintest
