/*
 * Carries one fact from call to call, whether the event just seen was an X KeyRelease, and judges
 * a key-up by that and by what is queued behind it.
 */
#include "platform/sdl/KeyUpOrigin.h"

#include <SDL_syswm.h>

namespace platform {

void KeyUpOrigin::watchXEvents() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

bool KeyUpOrigin::madeUp(const SDL_Event& e, std::span<const SDL_Event> after) {
    if (e.type == SDL_SYSWMEVENT) {
        const SDL_SysWMmsg* m = e.syswm.msg;
        afterRelease_ = m && m->subsystem == SDL_SYSWM_X11 && m->msg.x11.event.type == KeyRelease;
        return false;
    }
    const bool fromX = afterRelease_;
    // One KeyRelease vouches only for the event right behind it.
    afterRelease_ = false;
    if (e.type != SDL_KEYUP || fromX) return false;
    for (const SDL_Event& next : after) {
        // Key-ups A and B, then focus lost in their window: both count as made up.
        if (next.type == SDL_KEYUP) continue; // the other keys released with this one
        return next.type == SDL_WINDOWEVENT && next.window.event == SDL_WINDOWEVENT_FOCUS_LOST &&
               next.window.windowID == e.key.windowID;
    }
    return false;
}

} // namespace platform
