#pragma once
// Hands every cue to the recording player and notes it in the window log, so that cues and
// window calls can be checked in one order.
#include "platform/RecordingSoundPlayer.h"
#include "tests/shape/WindowLog.h"

#include <functional>
#include <string>

namespace startuptest {

class LoggedSoundPlayer final : public platform::SoundPlayer {
public:
    LoggedSoundPlayer(platform::RecordingSoundPlayer& inner, shapetest::WindowLog& log, const platform::VirtualClock& clock)
        : inner_(inner), log_(log), clock_(clock) {}

    void play(std::string_view file, platform::SoundMode mode) override {
        log_.add(clock_.now(), 0, "play " + std::string(file) + " " + name(mode));
        if (onPlay) onPlay(file);
        inner_.play(file, mode);
    }
    void stop() override {
        log_.add(clock_.now(), 0, "stop");
        if (onStop) onStop();
        inner_.stop();
    }

    std::function<void(std::string_view file)> onPlay; // before the cue starts
    std::function<void()> onStop;

private:
    static std::string name(platform::SoundMode mode) {
        switch (mode) {
        case platform::SoundMode::ToEnd: return "ToEnd";
        case platform::SoundMode::Background: return "Background";
        case platform::SoundMode::Loop: return "Loop";
        }
        return "?";
    }
    platform::RecordingSoundPlayer& inner_;
    shapetest::WindowLog& log_;
    const platform::VirtualClock& clock_;
};

} // namespace startuptest
