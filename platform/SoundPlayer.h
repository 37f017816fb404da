#pragma once
// One-voice sound player for WAV cues from the program's own folder.
// A later cue cuts one that plays in the background; a missing or corrupt file plays nothing.
#include <string>
#include <string_view>

namespace platform {

enum class SoundMode {
    ToEnd,      // SND_SYNC | SND_NODEFAULT: returns when the sound has ended
    Background, // SND_ASYNC | SND_NODEFAULT
    Loop,       // SND_ASYNC | SND_NODEFAULT | SND_LOOP
};

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(std::string_view file, SoundMode mode) = 0; // file name in the program's folder
    virtual void stop() = 0; // a call without a file: silence
};

// Setup that failed, or no sound wanted: every call does nothing.
class SilentSoundPlayer final : public SoundPlayer {
public:
    void play(std::string_view, SoundMode) override {}
    void stop() override {}
};

} // namespace platform
