// The eight keys, each acting like the mouse on its control: press on key-down, release on key-up.
#include "game/FrmMain.h"

#include "platform/Event.h"

#include <array>

namespace game {

namespace {

// None stands for a key without a control, so a lookup needs no separate failure result.
enum class KeyControl { Help, Reset, New, Pad, Off, None };

struct KeyEntry {
    std::int16_t code;   // virtual-key code
    KeyControl control;
    // Read for KeyControl::Pad alone; the other entries carry 0 as a filler.
    std::int16_t pad;    // pad index for the arrows
};

// Compared in this order.
constexpr std::array<KeyEntry, 8> keyMap{{
    {platform::vk::F1, KeyControl::Help, 0},
    {platform::vk::F4, KeyControl::Reset, 0},
    {platform::vk::Space, KeyControl::New, 0},
    {platform::vk::Left, KeyControl::Pad, 3},
    {platform::vk::Right, KeyControl::Pad, 1},
    {platform::vk::Up, KeyControl::Pad, 0},
    {platform::vk::Down, KeyControl::Pad, 2},
    {platform::vk::Escape, KeyControl::Off, 0},
}};

// Returns a copy, and for an unknown code an entry with None, on which both switches do nothing.
KeyEntry lookUp(std::int16_t code) {
    for (const KeyEntry& e : keyMap)
        if (e.code == code) return e;
    return {code, KeyControl::None, 0};
}

} // namespace

// Calls the same procedures as the mouse handlers, so both inputs follow the same rules. The left
// arrow, for example, finds pad 3 and calls PadDown(3), just as pressing the hit area with index 3
// does.
void FrmMain::KeyDown(std::int16_t key, std::int16_t) {
    const KeyEntry e = lookUp(key);
    switch (e.control) {
    case KeyControl::Help: HelpDown(); break;
    case KeyControl::Reset: ResetDown(); break;
    case KeyControl::New: NewDown(); break;
    case KeyControl::Pad: PadDown(e.pad); break;
    case KeyControl::Off: OffDown(); break;
    case KeyControl::None: break;
    }
}

// Looks the key up afresh instead of remembering the press. Most of the effect lies on this side:
// HelpUp opens or closes the panel, ResetUp sets the level back and NewGame starts play.
void FrmMain::KeyUp(std::int16_t key, std::int16_t) {
    const KeyEntry e = lookUp(key);
    switch (e.control) {
    case KeyControl::Help: HelpUp(); break;
    case KeyControl::Reset: ResetUp(); break;
    case KeyControl::New: NewGame(); break;
    case KeyControl::Pad: PadUp(e.pad); break;
    case KeyControl::Off:
        // OffDown merely changed the button's picture; leaving the program is up to the hook,
        // which may be empty.
        if (PowerOff) PowerOff();
        break;
    case KeyControl::None: break;
    }
}

} // namespace game
