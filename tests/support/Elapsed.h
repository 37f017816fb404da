#pragma once
// Real time that went by in a test of the real clock or the real sound player.
#include <chrono>

namespace testing_support {

using SteadyClock = std::chrono::steady_clock;

inline long msSince(SteadyClock::time_point t) { // ms
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - t).count());
}

} // namespace testing_support
