/*
 * Counts milliseconds since the clock was built and blocks for pauses, handing them to the stop
 * signal when there is one so they can end early.
 */
#include "platform/RealClock.h"

#include "platform/StopSignal.h"

#include <thread>

namespace platform {

std::uint64_t RealClock::now() const {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void RealClock::sleep(int ms) {
    if (stop_) {
        stop_->waitFor(ms);
    } else if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

} // namespace platform
