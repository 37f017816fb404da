/*
 * One deleter, overloaded by type, lets each unique_ptr alias release its object with the matching
 * SDL call; a null handle calls nothing. A handle must go before its library shuts down.
 */
#pragma once
// Owning handles for SDL objects.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace platform {

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
    // SDL_mixer halts a channel still playing the chunk before freeing it.
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using SdlCursorPtr = std::unique_ptr<SDL_Cursor, SdlDeleter>;
using MixChunkPtr = std::unique_ptr<Mix_Chunk, SdlDeleter>;
using TtfFontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

} // namespace platform
