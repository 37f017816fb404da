/*
 * Takes a tip from Waiting through Showing to Done, with Idle for no tip. at_ holds the time of
 * the next change, and nothing happens by itself: the caller has to call tick once deadline() is
 * reached.
 */
#include "platform/sdl/TooltipSchedule.h"

namespace platform {

void TooltipSchedule::pointerAt(std::optional<Tip> tip, std::uint64_t now) {
    if (!tip) {
        phase_ = Phase::Idle;
        return;
    }
    const bool same = phase_ != Phase::Idle && tip->window == tip_.window && tip->area == tip_.area;
    if (same && phase_ != Phase::Waiting) return; // a shown or spent tip stays as it is
    tip_ = std::move(*tip);
    phase_ = Phase::Waiting;
    // A tip first met at 1000 ms is due at 1500; a move at 1300 puts it off to 1800.
    at_ = now + restDelay; // every move starts the rest again
}

void TooltipSchedule::press() {
    if (phase_ != Phase::Idle) phase_ = Phase::Done;
}

void TooltipSchedule::leave() { phase_ = Phase::Idle; }

std::optional<std::uint64_t> TooltipSchedule::deadline() const {
    if (phase_ == Phase::Waiting || phase_ == Phase::Showing) return at_;
    return std::nullopt;
}

void TooltipSchedule::tick(std::uint64_t now) {
    if (now < at_) return;
    if (phase_ == Phase::Waiting) {
        phase_ = Phase::Showing;
        // Counted from now, so a late tick does not shorten the showing.
        at_ = now + showTime;
    } else if (phase_ == Phase::Showing) {
        phase_ = Phase::Done;
    }
}

} // namespace platform
