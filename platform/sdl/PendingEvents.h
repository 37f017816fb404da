#pragma once
// Translated events not yet handed out, in their order. A held key's repeated key-down joins
// the key-down of that key that still waits, so a program that blocks finds one key-down per
// held key, not every repeat the keyboard made meanwhile.
#include "platform/Event.h"

#include <deque>

namespace platform {

class PendingEvents {
public:
    // repeat: a key-down that the keyboard's auto-repeat made (never true for other events).
    void push(const Event& e, bool repeat = false);
    bool empty() const { return events_.empty(); }
    std::size_t size() const { return events_.size(); }
    Event pop(); // the oldest; not on an empty queue
    void dropWindow(WindowId window); // every event for a window that has gone

private:
    std::deque<Event> events_;
};

} // namespace platform
