/*
 * Builds the whole file in memory, a 44-byte header followed by the samples, and then writes it in
 * one go, throwing if the file cannot be opened.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include "LittleEndian.h"

#include <fstream>
#include <stdexcept>

namespace gen {
namespace {

// Copies exactly four characters without a terminator, so t must have at least that many.
void tag(std::vector<std::uint8_t>& o, const char* t) { o.insert(o.end(), t, t + 4); }

} // namespace

void WavWriter::write(const std::string& path, const std::vector<double>& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> o;
    tag(o, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 1323 samples make 2646 data bytes and a size
    // of 2682.
    put32(o, 36 + dataBytes);
    tag(o, "WAVE");
    tag(o, "fmt ");
    put32(o, 16);
    put16(o, 1); // PCM
    put16(o, 1); // mono
    put32(o, kRate);
    put32(o, kRate * 2);
    put16(o, 2);
    put16(o, 16);
    tag(o, "data");
    put32(o, dataBytes);
    for (double s : samples) {
        // Clamping comes first so that the value fits 16 bits: -1 and 1 become -32767 and 32767.
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        put16(o, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(o.data()), static_cast<std::streamsize>(o.size()));
    // A failed open leaves the stream in a failed state, so this check covers it too.
    if (!f) throw std::runtime_error("cannot write " + path);
}

} // namespace gen
