#pragma once
// Evenly spread single-precision values 0 <= r < 1, seeded from the clock.
#include <cstdint>

namespace platform {

class Random {
public:
    virtual ~Random() = default;
    virtual void seedFromClock() = 0; // Randomize
    virtual float next() = 0;         // Rnd: never 1
};

// xorshift32 over 24 bits of mantissa, so that every value is exactly representable.
class ClockRandom : public Random {
public:
    void seedFromClock() override;
    float next() override;
    void seed(std::uint32_t s);

private:
    std::uint32_t state_ = 0x12345678u;
};

} // namespace platform
