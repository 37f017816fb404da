#pragma once
#include <SDL_keycode.h>
#include <SDL_stdinc.h>

#include <cstdint>

namespace platform {

// The virtual-key code for an SDL key: letters and digits as upper-case ASCII, the named
// keys as in platform::vk. mod is SDL's modifier state: with KMOD_NUM clear the keypad gives
// the cursor keys, with it set its digits. Keys without a code of their own give unknownKey.
constexpr std::int16_t unknownKey = 0xFF;
std::int16_t virtualKey(SDL_Keycode key, Uint16 mod);

} // namespace platform
