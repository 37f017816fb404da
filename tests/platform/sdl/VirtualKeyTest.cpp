#include "platform/sdl/VirtualKey.h"

#include "platform/Event.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace platform {
namespace {

struct KeyCase {
    SDL_Keycode sdl;
    std::int16_t code;
};

TEST(VirtualKey, MapsSdlKeysToWindowsCodes) {
    const KeyCase cases[] = {
        {SDLK_UP, 38}, {SDLK_RIGHT, 39}, {SDLK_DOWN, 40}, {SDLK_LEFT, 37}, {SDLK_SPACE, 32},
        {SDLK_F1, 112}, {SDLK_F4, 115}, {SDLK_F12, 123}, {SDLK_ESCAPE, 27}, {SDLK_RETURN, 13},
        {SDLK_KP_ENTER, 13}, {SDLK_TAB, 9}, {SDLK_BACKSPACE, 8}, {SDLK_LSHIFT, 16}, {SDLK_RSHIFT, 16},
        {SDLK_LCTRL, 17}, {SDLK_RCTRL, 17}, {SDLK_LALT, 18}, {SDLK_RALT, 18}, {SDLK_INSERT, 45},
        {SDLK_DELETE, 46}, {SDLK_HOME, 36}, {SDLK_END, 35}, {SDLK_PAGEUP, 33}, {SDLK_PAGEDOWN, 34},
        {SDLK_a, 65}, {SDLK_m, 77}, {SDLK_z, 90}, {SDLK_0, 48}, {SDLK_5, 53}, {SDLK_9, 57},
        {SDLK_KP_0, 96}, {SDLK_KP_9, 105}, {SDLK_F13, 124}, {SDLK_COMMA, 188},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(virtualKey(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
}

TEST(VirtualKey, KeysWithoutACodeOfTheirOwnMatchNoneOfTheGamesKeys) {
    const std::array<std::int16_t, 8> game = {vk::Up, vk::Right, vk::Down, vk::Left, vk::Space, vk::F1, vk::F4, vk::Escape};
    for (SDL_Keycode k : std::initializer_list<SDL_Keycode>{SDLK_AUDIOPLAY, SDLK_VOLUMEUP, SDLK_MODE, SDLK_UNKNOWN, 0x40000123}) {
        const std::int16_t code = virtualKey(k);
        EXPECT_EQ(std::count(game.begin(), game.end(), code), 0) << SDL_GetKeyName(k) << " gives " << code;
    }
}

} // namespace
} // namespace platform
