#pragma once
// RIFF/WAVE files built chunk by chunk, for what a cue may be and may not be.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::testing {

inline std::string le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// id, size, body and the pad byte an odd size takes.
inline std::string chunk(std::string_view id, std::string_view body) {
    std::string s = std::string(id) + le(static_cast<std::uint32_t>(body.size()), 4) + std::string(body);
    if (body.size() % 2) s += '\0';
    return s;
}

inline std::string riff(std::string_view chunks) {
    return "RIFF" + le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + std::string(chunks);
}

struct Fmt {
    std::uint16_t tag = 1; // 1 PCM, 3 float, 0xFFFE extensible (of PCM)
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100; // Hz
    std::uint16_t bits = 16;
};

// The 'fmt ' chunk's body: 16 bytes, or 40 for the extensible form.
inline std::string fmtBody(const Fmt& f) {
    const std::uint32_t block = f.channels * ((f.bits + 7u) / 8u);
    std::string s = le(f.tag, 2) + le(f.channels, 2) + le(f.rate, 4) + le(f.rate * block, 4) + le(block, 2) + le(f.bits, 2);
    if (f.tag == 0xFFFE) {
        s += le(22, 2) + le(f.bits, 2) + le(0, 4);                                        // size, valid bits, no mask
        s += le(1, 4) + le(0x0000, 2) + le(0x0010, 2) + std::string("\x80\x00\x00\xAA\x00\x38\x9B\x71", 8); // PCM
    }
    return s;
}

// A whole file: the format and `dataBytes` of a ramp.
inline std::string wav(const Fmt& f, std::uint32_t dataBytes) {
    std::string data(dataBytes, '\0');
    for (std::uint32_t i = 0; i < dataBytes; ++i) data[i] = static_cast<char>(i * 7);
    return riff(chunk("fmt ", fmtBody(f)) + chunk("data", data));
}

} // namespace platform::testing
