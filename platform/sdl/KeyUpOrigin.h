#pragma once
// Tells a key-up that the X server sent from one that SDL makes up itself: when the keyboard
// focus leaves a window SDL releases every key it holds, though the keys are still down.
// SDL hands on each X event (SDL_SYSWMEVENT) just before the events it makes of it, so a real
// key-up comes right after the X KeyRelease it was made of.
#include <SDL_events.h>

namespace platform {

class KeyUpOrigin {
public:
    static void watchXEvents(); // SDL queues every X event as an SDL_SYSWMEVENT from now on

    // Called with every SDL event in queue order. True for an SDL_KEYUP made of an X KeyRelease,
    // and for every SDL_KEYUP while SDL queues no X events.
    bool fromServer(const SDL_Event& e);

private:
    bool afterRelease_ = false; // the last event was the X KeyRelease
};

} // namespace platform
