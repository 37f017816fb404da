/*
 * Translates SDL key codes into Windows virtual-key codes. When Num Lock is off, virtualKey tries
 * the keypad's cursor meanings first; it then computes codes for runs of consecutive keys and
 * falls back to a linear search of a table for the rest. Nothing is kept between calls, so the
 * result depends on the key and the modifier state alone.
 */
#include "platform/sdl/VirtualKey.h"

#include "platform/Event.h"

namespace platform {

namespace {

struct Named {
    SDL_Keycode sdl;
    std::int16_t code;
};

// Left and right Shift, Ctrl and Alt share one code, as do both Enter keys, so the side is lost in
// translation.
constexpr Named named[] = {
    {SDLK_BACKSPACE, vk::Back}, {SDLK_TAB, vk::Tab}, {SDLK_RETURN, vk::Return},
    {SDLK_KP_ENTER, vk::Return}, {SDLK_LSHIFT, vk::Shift}, {SDLK_RSHIFT, vk::Shift},
    {SDLK_LCTRL, vk::Control}, {SDLK_RCTRL, vk::Control}, {SDLK_LALT, vk::Menu},
    {SDLK_RALT, vk::Menu}, {SDLK_PAUSE, 19}, {SDLK_CAPSLOCK, 20}, {SDLK_ESCAPE, vk::Escape},
    {SDLK_SPACE, vk::Space}, {SDLK_PAGEUP, vk::PageUp}, {SDLK_PAGEDOWN, vk::PageDown},
    {SDLK_END, vk::End}, {SDLK_HOME, vk::Home}, {SDLK_LEFT, vk::Left}, {SDLK_UP, vk::Up},
    {SDLK_RIGHT, vk::Right}, {SDLK_DOWN, vk::Down}, {SDLK_PRINTSCREEN, 44},
    {SDLK_INSERT, vk::Insert}, {SDLK_DELETE, vk::Delete}, {SDLK_LGUI, 91}, {SDLK_RGUI, 92},
    {SDLK_APPLICATION, 93}, {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},
    {SDLK_KP_MINUS, 109}, {SDLK_KP_PERIOD, 110}, {SDLK_KP_DIVIDE, 111},
    {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145},
    // The US layout's punctuation (VK_OEM_1 ... VK_OEM_7).
    {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187}, {SDLK_COMMA, 188}, {SDLK_MINUS, 189},
    {SDLK_PERIOD, 190}, {SDLK_SLASH, 191}, {SDLK_BACKQUOTE, 192}, {SDLK_LEFTBRACKET, 219},
    {SDLK_BACKSLASH, 220}, {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},
};

// With Num Lock off the keypad's digits and its point are the cursor keys printed on them.
constexpr Named keypadWithoutNumLock[] = {
    {SDLK_KP_8, vk::Up}, {SDLK_KP_6, vk::Right}, {SDLK_KP_2, vk::Down}, {SDLK_KP_4, vk::Left},
    {SDLK_KP_7, vk::Home}, {SDLK_KP_9, vk::PageUp}, {SDLK_KP_1, vk::End}, {SDLK_KP_3, vk::PageDown},
    {SDLK_KP_0, vk::Insert}, {SDLK_KP_PERIOD, vk::Delete}, {SDLK_KP_5, 12}, // VK_CLEAR
};

} // namespace

std::int16_t virtualKey(SDL_Keycode key, Uint16 mod) {
    // This has to come before the named table: SDLK_KP_PERIOD is in both tables and gives
    // vk::Delete here but 110 with Num Lock on.
    if (!(mod & KMOD_NUM))
        for (const Named& n : keypadWithoutNumLock)
            if (n.sdl == key) return n.code;
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<std::int16_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<std::int16_t>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<std::int16_t>(vk::F1 + (key - SDLK_F1));
    if (key >= SDLK_F13 && key <= SDLK_F24) return static_cast<std::int16_t>(124 + (key - SDLK_F13));
    // SDL numbers the keypad digits 1 to 9 and then 0, so zero needs its own test; SDLK_KP_7 gives
    // 97 + 6 = 103.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<std::int16_t>(97 + (key - SDLK_KP_1));
    if (key == SDLK_KP_0) return 96; // VK_NUMPAD0
    for (const Named& n : named)
        if (n.sdl == key) return n.code;
    return unknownKey;
}

} // namespace platform
