#include "platform/Random.h"

#include <chrono>

namespace platform {

void ClockRandom::seed(std::uint32_t s) {
    state_ = s != 0 ? s : 0x9E3779B9u; // xorshift must not start at 0
}

void ClockRandom::seedFromClock() {
    auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    auto mixed = static_cast<std::uint64_t>(ticks) * 0x9E3779B97F4A7C15ull;
    seed(static_cast<std::uint32_t>(mixed >> 32) ^ static_cast<std::uint32_t>(mixed));
}

float ClockRandom::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // 24 bits fit a float's mantissa exactly, so the largest value is 1 - 2^-24, never 1.
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

} // namespace platform
