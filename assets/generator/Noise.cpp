/*
 * Turns a point and a seed into a repeatable number by blending hashed corner values of the
 * surrounding lattice cell and summing finer, weaker layers of the result.
 */
#include "Noise.h"

#include <cmath>

namespace gen {

double Noise::hash(int x, int y) const {
    std::uint32_t h = seed_ ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^ (static_cast<std::uint32_t>(y) * 0xd8163841u);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return (h & 0xffffffu) / double(0x1000000);
}

double Noise::value(double x, double y) const {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double tx = x - fx, ty = y - fy;
    // Flattens the slope at the cell borders, so neighbouring cells meet without creases.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = hash(ix, iy), b = hash(ix + 1, iy), c = hash(ix, iy + 1), d = hash(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Noise::fractal(double x, double y, int octaves) const {
    double sum = 0, weight = 0, amp = 1, freq = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * value(x * freq + i * 17.3, y * freq - i * 9.1);
        weight += amp;
        amp *= 0.5;
        freq *= 2;
    }
    // Brings the sum back to 0..1; octaves must be at least 1, as weight would otherwise be 0.
    return sum / weight;
}

} // namespace gen
