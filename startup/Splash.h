#pragma once
// The splash window: the logo, the status line Label2 and the looping start-up music.
#include "platform/Form.h"
#include "platform/SoundPlayer.h"
#include "platform/Toolkit.h"

namespace startup {

class Splash {
public:
    Splash(platform::Toolkit& toolkit, platform::SoundPlayer& sound);
    Splash(const Splash&) = delete;
    Splash& operator=(const Splash&) = delete;

    platform::Form form;
    platform::Control& Label2; // the status line, empty at load

    static constexpr int Width = 239;     // px
    static constexpr int Height = 228;    // px, as defined
    static constexpr int CutHeight = 178; // px, the logo alone (power-off)
    static constexpr std::uint32_t StatusColor = 0x918FAF; // RGB 145, 143, 175

private:
    platform::SoundPlayer& sound_;
};

} // namespace startup
