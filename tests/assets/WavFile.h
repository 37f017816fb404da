#pragma once
// A RIFF WAVE file read for the tests: its format and its 16-bit samples.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skintest {

struct WavFile {
    int format = 0;        // 1: PCM
    int channels = 0;
    int rate = 0;          // Hz
    int bits = 0;
    std::vector<std::int16_t> samples; // interleaved

    static std::optional<WavFile> read(const std::string& path); // nullopt when not a RIFF WAVE file
    double seconds() const { return channels && rate ? double(samples.size()) / channels / rate : 0; }
    int peak() const; // largest magnitude
};

} // namespace skintest
