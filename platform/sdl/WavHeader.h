#pragma once
// The format fields of a RIFF/WAVE file's 'fmt ' chunk, and whether a cue can have that format.
// Plain bytes in, no SDL: a file is judged before the mixer sees it.
#include <cstdint>
#include <optional>
#include <span>

namespace platform {

class WavHeader {
public:
    struct Format {
        std::uint16_t tag = 0;      // 1 PCM, 3 float, 0xFFFE extensible (same fields first)
        std::uint16_t channels = 0;
        std::uint32_t rate = 0;     // Hz
        std::uint16_t bits = 0;     // per sample
    };

    static constexpr std::uint32_t minRate = 8000;   // Hz
    static constexpr std::uint32_t maxRate = 192000; // Hz
    static constexpr std::uint16_t maxChannels = 8;

    // The first 'fmt ' chunk's fields; nothing when the bytes are no RIFF/WAVE file or the chunk
    // is missing, shorter than 16 bytes or cut off by the file's end.
    static std::optional<Format> format(std::span<const std::uint8_t> file);
    // A rate of minRate..maxRate, 1..maxChannels channels and 8, 16, 24 or 32 bits a sample.
    static bool fitsACue(const Format& f);
    static bool playable(std::span<const std::uint8_t> file);
};

} // namespace platform
