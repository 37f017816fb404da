#include "platform/sdl/PendingEvents.h"

#include <algorithm>

namespace platform {

void PendingEvents::push(const Event& e, bool repeat) {
    if (repeat && e.type == EventType::KeyDown) {
        // The key's latest waiting event: a key-down stands for this repeat; a key-up, or none,
        // leaves the repeat to be delivered after it.
        const auto last = std::find_if(events_.rbegin(), events_.rend(), [&](const Event& w) {
            return w.window == e.window && w.key == e.key && (w.type == EventType::KeyDown || w.type == EventType::KeyUp);
        });
        if (last != events_.rend() && last->type == EventType::KeyDown) return;
    }
    events_.push_back(e);
}

Event PendingEvents::pop() {
    Event e = events_.front();
    events_.pop_front();
    return e;
}

void PendingEvents::dropWindow(WindowId window) {
    std::erase_if(events_, [&](const Event& e) { return e.window == window; });
}

} // namespace platform
