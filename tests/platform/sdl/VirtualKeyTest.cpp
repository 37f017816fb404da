/*
 * Checks the translation of SDL key codes and modifier state into Windows virtual key codes. The
 * tables list an SDL key with the code expected for it, and each entry is run under several
 * modifier states. Most keys must ignore the modifiers; the keypad's digits and period depend on
 * Num Lock. The last test covers keys without a mapping, which must not be taken for keys the game
 * uses.
 */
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
    // Left and right Shift, Ctrl and Alt share one code, as do Return and the keypad's Enter.
    // Letters give the code of the capital: SDLK_a is 97 and becomes 65. F13 follows F12 in the
    // Windows codes but not in SDL's, so it tests that the function keys are not mapped by one
    // offset.
    const KeyCase cases[] = {
        {SDLK_UP, 38}, {SDLK_RIGHT, 39}, {SDLK_DOWN, 40}, {SDLK_LEFT, 37}, {SDLK_SPACE, 32},
        {SDLK_F1, 112}, {SDLK_F4, 115}, {SDLK_F12, 123}, {SDLK_ESCAPE, 27}, {SDLK_RETURN, 13},
        {SDLK_KP_ENTER, 13}, {SDLK_TAB, 9}, {SDLK_BACKSPACE, 8}, {SDLK_LSHIFT, 16}, {SDLK_RSHIFT, 16},
        {SDLK_LCTRL, 17}, {SDLK_RCTRL, 17}, {SDLK_LALT, 18}, {SDLK_RALT, 18}, {SDLK_INSERT, 45},
        {SDLK_DELETE, 46}, {SDLK_HOME, 36}, {SDLK_END, 35}, {SDLK_PAGEUP, 33}, {SDLK_PAGEDOWN, 34},
        {SDLK_a, 65}, {SDLK_m, 77}, {SDLK_z, 90}, {SDLK_0, 48}, {SDLK_5, 53}, {SDLK_9, 57},
        {SDLK_F13, 124}, {SDLK_COMMA, 188}, {SDLK_KP_PLUS, 107}, {SDLK_KP_ENTER, 13},
    };
    // The int{} makes every element the same type as the combined flags, which the list needs for
    // its type to be deduced.
    for (int mod : {int{KMOD_NONE}, int{KMOD_NUM}, int{KMOD_SHIFT}, KMOD_NUM | KMOD_CTRL})
        for (const KeyCase& c : cases)
            EXPECT_EQ(virtualKey(c.sdl, static_cast<Uint16>(mod)), c.code) << SDL_GetKeyName(c.sdl) << " with modifiers " << mod;
}

struct KeypadCase {
    SDL_Keycode sdl;
    std::int16_t numLockOff;
    std::int16_t numLockOn;
};

TEST(VirtualKey, TheKeypadGivesCursorKeysWithNumLockOffAndDigitsWithItOn) {
    // With Num Lock on, a digit gives 96 plus itself, so 8 gives 104. With it off, 8 gives 38, the
    // same code as the Up key.
    const KeypadCase cases[] = {
        {SDLK_KP_8, 38, 104}, {SDLK_KP_6, 39, 102}, {SDLK_KP_2, 40, 98}, {SDLK_KP_4, 37, 100},
        {SDLK_KP_7, 36, 103}, {SDLK_KP_9, 33, 105}, {SDLK_KP_1, 35, 97}, {SDLK_KP_3, 34, 99},
        {SDLK_KP_0, 45, 96}, {SDLK_KP_5, 12, 101}, {SDLK_KP_PERIOD, 46, 110},
    };
    for (const KeypadCase& c : cases) {
        EXPECT_EQ(virtualKey(c.sdl, KMOD_NONE), c.numLockOff) << SDL_GetKeyName(c.sdl) << ", Num Lock off";
        // Shift alone must not act as Num Lock, and Caps Lock below must not cancel it.
        EXPECT_EQ(virtualKey(c.sdl, KMOD_SHIFT), c.numLockOff) << SDL_GetKeyName(c.sdl) << ", Num Lock off, Shift";
        EXPECT_EQ(virtualKey(c.sdl, KMOD_NUM), c.numLockOn) << SDL_GetKeyName(c.sdl) << ", Num Lock on";
        EXPECT_EQ(virtualKey(c.sdl, KMOD_NUM | KMOD_CAPS), c.numLockOn) << SDL_GetKeyName(c.sdl) << ", Num and Caps Lock on";
    }
}

TEST(VirtualKey, KeysWithoutACodeOfTheirOwnMatchNoneOfTheGamesKeys) {
    const std::array<std::int16_t, 8> game = {vk::Up, vk::Right, vk::Down, vk::Left, vk::Space, vk::F1, vk::F4, vk::Escape};
    for (SDL_Keycode k : std::initializer_list<SDL_Keycode>{SDLK_AUDIOPLAY, SDLK_VOLUMEUP, SDLK_MODE, SDLK_UNKNOWN, 0x40000123}) {
        const std::int16_t code = virtualKey(k, KMOD_NONE);
        // The code itself is left open; it only has to differ from all eight in the list.
        EXPECT_EQ(std::count(game.begin(), game.end(), code), 0) << SDL_GetKeyName(k) << " gives " << code;
    }
}

} // namespace
} // namespace platform
