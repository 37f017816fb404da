#pragma once
#include "platform/ProgramFolder.h"
#include "platform/SoundPlayer.h"
#include "platform/sdl/SdlPtr.h"
#include "platform/sdl/SdlSubsystem.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>

namespace platform {

// The one-voice player on SDL_mixer. Each cue is read from its file when it plays; a file that
// does not load plays nothing. Without an audio device every call does nothing and returns at once.
// The device is paused while nothing plays: the end of a background cue posts endEvent(), whose
// handler (on the main thread, see SdlWindowSystem::onUserEvent) calls ended().
class MixerSoundPlayer final : public SoundPlayer {
public:
    static constexpr int margin = 250; // ms a cue played to its end may run over its length

    explicit MixerSoundPlayer(std::filesystem::path folder = programFolder());
    ~MixerSoundPlayer() override;
    MixerSoundPlayer(const MixerSoundPlayer&) = delete;
    MixerSoundPlayer& operator=(const MixerSoundPlayer&) = delete;

    void play(std::string_view file, SoundMode mode) override;
    void stop() override;

    bool opened() const { return open_; }
    Uint32 endEvent() const { return endEvent_; }
    void ended();              // pauses the device when the last cue has finished
    bool playing() const;      // a cue sounds now
    bool devicePaused() const;

private:
    static void channelDone(int channel); // SDL_mixer's callback, on any thread
    void finished();
    void halt();               // stops the cue; its end fires in this thread
    void pause(bool paused);
    int lengthMs(const Mix_Chunk& chunk) const;

    std::filesystem::path folder_;
    SdlSubsystem audio_;
    bool open_ = false;
    SDL_AudioDeviceID device_ = 0; // the mixer's device, 0 when not found
    Uint32 endEvent_ = 0;
    MixChunkPtr chunk_;            // the cue on the channel, freed only once halted

    mutable std::mutex lock_;      // never held across a mixer call
    std::condition_variable done_;
    std::uint64_t started_ = 0;    // generation of the last cue started
    std::uint64_t finished_ = 0;   // generation of the last cue finished
};

} // namespace platform
