#pragma once
#include "platform/Clock.h"

#include <chrono>

namespace platform {

// Monotonic wall time; sleep really blocks the thread.
class RealClock final : public Clock {
public:
    std::uint64_t now() const override;
    void sleep(int ms) override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace platform
