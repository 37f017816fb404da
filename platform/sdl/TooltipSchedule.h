#pragma once
// When a tooltip shows and hides: after the pointer has rested over a tip's area, until it
// leaves, a button goes down or the tip has shown long enough. Times are given by the caller.
#include "platform/Event.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class TooltipSchedule {
public:
    static constexpr std::uint64_t restDelay = 500; // ms of rest before a tip shows
    static constexpr std::uint64_t showTime = 5000; // ms a tip stays

    struct Tip {
        WindowId window = 0;
        int area = -1;     // index of the area in the window's list
        std::string text;
        Point anchor;      // px, screen: where the pointer rests
    };

    // The pointer moved; tip is the area under it, if any.
    void pointerAt(std::optional<Tip> tip, std::uint64_t now);
    void press(); // a button or a key went down: hide until the pointer leaves the area
    void leave(); // the pointer left the window, or the window went away

    // When tick() has something to do; nullopt while nothing is pending (no timeout needed).
    std::optional<std::uint64_t> deadline() const;
    void tick(std::uint64_t now);

    const Tip* shown() const { return phase_ == Phase::Showing ? &tip_ : nullptr; }
    WindowId window() const { return phase_ == Phase::Idle ? 0 : tip_.window; } // the tip's, due or shown

private:
    enum class Phase { Idle, Waiting, Showing, Done };
    Phase phase_ = Phase::Idle;
    Tip tip_;
    std::uint64_t at_ = 0; // ms: when the tip shows (Waiting) or hides (Showing)
};

} // namespace platform
