#pragma once
// The real back end of the platform layer: SDL2 on its X11 driver for windows and input, the
// X shape extension for window outlines, SDL_mixer for sounds and SDL_ttf with fontconfig for
// text. SdlPlatform opens the three for the program's main, with the audio back ends kept off
// the terminal; the game itself never sees SDL.
#include "platform/SoundPlayer.h"
#include "platform/TextRenderer.h"
#include "platform/sdl/AudioBackendSilencer.h"
#include "platform/sdl/MixerSoundPlayer.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/sdl/SdlWindowSystem.h"
#include "platform/sdl/TtfTextRenderer.h"

#include <memory>
#include <string>

namespace platform {

class StopSignal;

class SdlPlatform {
    struct Key {};

public:
    // nullptr and a one-line reason (naming DISPLAY) when there is no display. Without sound
    // the player is silent; without fonts the text renderer draws nothing. Given a stop signal,
    // SDL installs no signal handlers and the waits of the windows and the sound watch it.
    static std::unique_ptr<SdlPlatform> open(std::string* error, const StopSignal* stop = nullptr);
    explicit SdlPlatform(Key) {}
    ~SdlPlatform();

    SdlWindowSystem& windows() const { return *windows_; }
    SoundPlayer& sound() const { return *sound_; }
    TextRenderer& text() const { return *text_; }

private:
    SdlLibrary library_;                      // quits last
    AudioBackendSilencer quietAudio_;         // before the mixer starts SDL's audio
    std::unique_ptr<SdlWindowSystem> windows_;
    std::unique_ptr<SoundPlayer> sound_;      // MixerSoundPlayer, or silent without a device
    std::unique_ptr<TtfTextRenderer> text_;
};

} // namespace platform
