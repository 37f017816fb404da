#pragma once
#include <SDL_keycode.h>

#include <cstdint>

namespace platform {

// Windows virtual-key code for an SDL key: letters and digits as upper-case ASCII, the named
// keys as in platform::vk. Keys without a code of their own give unknownKey.
constexpr std::int16_t unknownKey = 0xFF;
std::int16_t virtualKey(SDL_Keycode key);

} // namespace platform
