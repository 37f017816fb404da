#include "platform/sdl/KeyUpOrigin.h"

#include <SDL_syswm.h>

namespace platform {

void KeyUpOrigin::watchXEvents() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

bool KeyUpOrigin::fromServer(const SDL_Event& e) {
    if (e.type == SDL_SYSWMEVENT) {
        const SDL_SysWMmsg* m = e.syswm.msg;
        afterRelease_ = m && m->subsystem == SDL_SYSWM_X11 && m->msg.x11.event.type == KeyRelease;
        return false;
    }
    const bool release = afterRelease_;
    afterRelease_ = false;
    if (e.type != SDL_KEYUP) return false;
    return release || SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY) != SDL_ENABLE;
}

} // namespace platform
