#pragma once
// Tells the key-ups that SDL makes up itself from those the X server sent: when the keyboard
// focus leaves a window SDL releases every key it holds, though the keys are still down, and
// queues the window's focus-lost event right behind those releases. A key-up that comes right
// after the X KeyRelease it was made of (SDL hands each X event on as an SDL_SYSWMEVENT just
// before the events it makes of it) is real whatever follows.
#include <SDL_events.h>

#include <span>

namespace platform {

class KeyUpOrigin {
public:
    static void watchXEvents(); // SDL queues every X event as an SDL_SYSWMEVENT from now on

    // Called with every SDL event in queue order; for an SDL_KEYUP, `after` holds the events
    // queued behind it (the first few). True for a key-up made up as the focus left.
    bool madeUp(const SDL_Event& e, std::span<const SDL_Event> after = {});

private:
    bool afterRelease_ = false; // the last event was an X KeyRelease
};

} // namespace platform
