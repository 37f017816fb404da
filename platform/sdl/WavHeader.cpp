#include "platform/sdl/WavHeader.h"

#include <cstring>

namespace platform {

namespace {

std::uint32_t le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

bool isId(std::span<const std::uint8_t> b, std::size_t at, const char (&id)[5]) {
    return std::memcmp(b.data() + at, id, 4) == 0;
}

constexpr std::size_t riffHead = 12;  // bytes: "RIFF", size, "WAVE"
constexpr std::size_t chunkHead = 8;  // bytes: id, size
constexpr std::size_t fmtFields = 16; // bytes: tag, channels, rate, byte rate, block align, bits

} // namespace

std::optional<WavHeader::Format> WavHeader::format(std::span<const std::uint8_t> file) {
    if (file.size() < riffHead || !isId(file, 0, "RIFF") || !isId(file, 8, "WAVE")) return std::nullopt;
    std::uint64_t at = riffHead; // 64 bits: a chunk's size plus its offset never wraps
    while (at + chunkHead <= file.size()) {
        const std::size_t head = static_cast<std::size_t>(at);
        const std::uint64_t size = le(file, head + 4, 4);
        if (isId(file, head, "fmt ")) {
            const std::size_t body = head + chunkHead;
            if (size < fmtFields || body + fmtFields > file.size()) return std::nullopt;
            return Format{static_cast<std::uint16_t>(le(file, body, 2)), static_cast<std::uint16_t>(le(file, body + 2, 2)),
                          le(file, body + 4, 4), static_cast<std::uint16_t>(le(file, body + 14, 2))};
        }
        at += chunkHead + size + (size & 1); // a chunk of odd size is followed by a pad byte
    }
    return std::nullopt;
}

bool WavHeader::fitsACue(const Format& f) {
    const bool bits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    return f.rate >= minRate && f.rate <= maxRate && f.channels >= 1 && f.channels <= maxChannels && bits;
}

bool WavHeader::playable(std::span<const std::uint8_t> file) {
    const std::optional<Format> f = format(file);
    return f && fitsACue(*f);
}

} // namespace platform
