#pragma once
#include <SDL.h>

namespace platform {

// SDL_Init at the start, SDL_Quit at the very end: the last thing a program's SDL does.
class SdlLibrary {
public:
    SdlLibrary() { SDL_Init(0); }
    ~SdlLibrary() { SDL_Quit(); }
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
};

} // namespace platform
