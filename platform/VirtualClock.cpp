/*
 * Simulated time that only moves forward; a zero or negative pause is recorded but adds nothing.
 */
#include "platform/VirtualClock.h"

namespace platform {

void VirtualClock::sleep(int ms) {
    sleeps_.push_back(ms);
    if (ms > 0) now_ += static_cast<std::uint64_t>(ms);
}

void VirtualClock::advanceTo(std::uint64_t t) {
    if (t > now_) now_ = t;
}

} // namespace platform
