#pragma once
// Deterministic noise for textures: a hash of the lattice point and a seed,
// smoothed value noise and a few octaves of it.
#include <cstdint>

namespace gen {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}
    double hash(int x, int y) const;              // 0..1, per lattice point
    double value(double x, double y) const;       // 0..1, smooth
    double fractal(double x, double y, int octaves) const; // 0..1

private:
    std::uint32_t seed_;
};

} // namespace gen
