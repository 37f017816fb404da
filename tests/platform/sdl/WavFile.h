#pragma once
// WAV fixtures written by the tests themselves.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform::testing {

inline void put(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 16-bit PCM WAV; `frames` sample frames of a 440 Hz tone, or a header alone with frames 0.
// claimedFrames, if larger, is what the header says (a truncated file).
inline void writeWav(const std::filesystem::path& file, std::uint32_t frames, int channels = 2, int rate = 44100,
                     std::uint32_t claimedFrames = 0) {
    const std::uint32_t frameBytes = static_cast<std::uint32_t>(2 * channels);
    const std::uint32_t data = std::max(frames, claimedFrames) * frameBytes;
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    put(out, 36 + data, 4);
    out << "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, static_cast<std::uint32_t>(channels), 2);
    put(out, static_cast<std::uint32_t>(rate), 4);
    put(out, static_cast<std::uint32_t>(rate) * frameBytes, 4);
    put(out, frameBytes, 2);
    put(out, 16, 2);
    out << "data";
    put(out, data, 4);
    for (std::uint32_t f = 0; f < frames; ++f) {
        const int phase = static_cast<int>(f % 100); // 441 Hz triangle
        const int v = (phase < 50 ? phase : 100 - phase) * 400 - 10000;
        for (int c = 0; c < channels; ++c) put(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(v)), 2);
    }
}

inline std::uint32_t framesFor(int ms, int rate = 44100) { return static_cast<std::uint32_t>(rate / 1000 * ms); }

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace platform::testing
