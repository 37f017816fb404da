#pragma once
#include "platform/Clock.h"

#include <chrono>

namespace platform {

class StopSignal;

// Monotonic wall time; sleep really blocks the thread. Given a stop signal, a sleep ends early
// once a stop is requested, and every later one returns at once.
class RealClock final : public Clock {
public:
    explicit RealClock(const StopSignal* stop = nullptr) : stop_(stop) {}

    std::uint64_t now() const override;
    void sleep(int ms) override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    const StopSignal* stop_;
};

} // namespace platform
