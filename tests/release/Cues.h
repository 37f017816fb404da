#pragma once
// The program's sound files as the tests expect to hear them, and what counts as heard.
#include "WavFile.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace release {

constexpr double SilenceFloor = 150; // RMS, of 32767: above it, something sounds
constexpr double SameSound = 0.9;    // normalised correlation of a cue with what was recorded

inline const std::vector<std::string>& cueNames() {
    static const std::vector<std::string> names{"0c.wav", "1c.wav", "2c.wav", "3c.wav", "Trumpet.wav", "alert.wav",
                                                "close.wav", "reset.wav", "sample.wav", "start.wav", "tick.wav"};
    return names;
}

// A cue's samples, mono, from the folder the build takes them from.
inline std::vector<std::int16_t> cueSamples(const std::string& name) {
    const auto wav = skintest::WavFile::read((std::filesystem::path(MELODRIX_SOUNDS_DIR) / name).string());
    if (!wav || wav->channels != 1) throw std::runtime_error("no mono WAV " + name);
    return wav->samples;
}

} // namespace release
