#pragma once
// The time and blocking pauses. The program uses RealClock; tests use VirtualClock.
#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t now() const = 0; // ms since the clock's start
    virtual void sleep(int ms) = 0;        // blocks the calling thread (Sleep)
};

} // namespace platform
