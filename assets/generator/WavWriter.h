#pragma once
// 16-bit PCM mono WAV files at 44100 Hz.
#include <string>
#include <vector>

namespace gen {

class WavWriter {
public:
    static constexpr int kRate = 44100; // Hz
    // samples in -1..1; clipped and rounded to 16 bits.
    static void write(const std::string& path, const std::vector<double>& samples);
};

} // namespace gen
