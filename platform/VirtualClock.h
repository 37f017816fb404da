#pragma once
#include "platform/Clock.h"

#include <vector>

namespace platform {

// Test time: sleep advances the time at once and records the pause.
class VirtualClock final : public Clock {
public:
    std::uint64_t now() const override { return now_; }
    void sleep(int ms) override;

    // Idle time in the message loop (waiting for scheduled input); not a pause.
    void advanceTo(std::uint64_t t);
    const std::vector<int>& sleeps() const { return sleeps_; } // ms, in order
    void clearSleeps() { sleeps_.clear(); }

private:
    std::uint64_t now_ = 0; // ms
    std::vector<int> sleeps_;
};

} // namespace platform
