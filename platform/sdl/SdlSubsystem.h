#pragma once
// One reference on an SDL subsystem: SDL_InitSubSystem now, SDL_QuitSubSystem at the end.
#include <SDL.h>

namespace platform {

class SdlSubsystem {
public:
    explicit SdlSubsystem(Uint32 flags) : flags_(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
    ~SdlSubsystem() {
        if (flags_) SDL_QuitSubSystem(flags_);
    }
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;
    bool ok() const { return flags_ != 0; }

private:
    Uint32 flags_; // the subsystems held; 0 when the init failed
};

} // namespace platform
