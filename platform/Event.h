#pragma once
// Input as the window system delivers it to the forms.
#include <cstdint>

namespace platform {

using WindowId = std::uint32_t;

enum class EventType {
    MouseDown,
    MouseUp,
    MouseMove,
    DoubleClick, // the second press of a quick double click, after its MouseDown
    KeyDown,     // repeats while the key is held
    KeyUp,
    Expose,      // the window system wants the window painted again
    Quit,        // SIGTERM, SIGINT, logout: unload every window
    Wake,        // nothing to do; lets a back end end a wait
};

// Mouse buttons and shift state as the forms hand them to handlers.
namespace button {
constexpr std::int16_t Left = 1;
constexpr std::int16_t Right = 2;
constexpr std::int16_t Middle = 4;
} // namespace button
namespace shift {
constexpr std::int16_t Shift = 1;
constexpr std::int16_t Ctrl = 2;
constexpr std::int16_t Alt = 4;
} // namespace shift

// Virtual-key codes, the codes the forms hand to KeyDown and KeyUp.
namespace vk {
constexpr std::int16_t Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18;
constexpr std::int16_t Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36;
constexpr std::int16_t Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46;
constexpr std::int16_t F1 = 112, F2 = 113, F3 = 114, F4 = 115, F12 = 123;
// Letters and digits are their upper-case ASCII codes: 'A' 65 ... 'Z' 90, '0' 48 ... '9' 57.
} // namespace vk

struct Event {
    EventType type = EventType::Wake;
    WindowId window = 0;     // target window; 0 for Quit and Wake
    int x = 0;               // px, window coordinates (mouse)
    int y = 0;               // px
    std::int16_t button = 0; // the button that changed (MouseDown, MouseUp, DoubleClick)
    std::int16_t buttons = 0;// buttons held after the event
    std::int16_t shift = 0;  // shift state
    std::int16_t key = 0;    // virtual-key code (KeyDown, KeyUp)
};

} // namespace platform
