#pragma once
#include "platform/ProgramFolder.h"
#include "platform/SoundPlayer.h"
#include "platform/sdl/SdlPtr.h"
#include "platform/sdl/SdlSubsystem.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>

namespace platform {

class StopSignal;

// The one-voice player on SDL_mixer. Each cue is read from its file when it plays; a file that
// does not load plays nothing. Without an audio device every call does nothing and returns at once.
// An open device costs CPU even when silent, so it is closed once nothing has played for idleMs
// and opened again by the next cue. The end of a background cue and the idle timer both post
// endEvent(), whose handler (on the main thread, see SdlWindowSystem::onUserEvent) calls ended().
// Once a stop is requested (setStopSignal), a cue played to its end is cut within stopPoll and
// every later cue plays nothing.
class MixerSoundPlayer final : public SoundPlayer {
public:
    static constexpr int margin = 250;     // ms a cue played to its end may run over its length
    static constexpr int idleDelay = 2000; // ms of silence before the device closes
    static constexpr int stopPoll = 20;    // ms between looks at the stop signal while a cue plays to its end

    explicit MixerSoundPlayer(std::filesystem::path folder = programFolder(), int idleMs = idleDelay);
    ~MixerSoundPlayer() override;
    MixerSoundPlayer(const MixerSoundPlayer&) = delete;
    MixerSoundPlayer& operator=(const MixerSoundPlayer&) = delete;

    void play(std::string_view file, SoundMode mode) override;
    void stop() override;
    void setStopSignal(const StopSignal* stop) { stopSignal_ = stop; }

    bool opened() const { return open_; } // a device was found at the start
    Uint32 endEvent() const { return endEvent_; }
    void ended();              // starts the idle delay when the last cue has finished; closes when it is over
    bool playing() const;      // a cue sounds now
    bool deviceOpen() const;   // the mixer holds its audio device now

private:
    static void channelDone(int channel); // SDL_mixer's callback, on any thread
    static Uint32 idleOver(Uint32 interval, void* event); // SDL's timer callback, on its thread
    bool openDevice();
    void closeDevice();
    void finished();
    void halt();               // stops the cue; its end fires in this thread
    bool idle() const;         // no cue started that has not finished
    void closeLater();         // from now, unless a close is pending already
    void cancelClose();
    int lengthMs(const Mix_Chunk& chunk) const;
    bool stopRequested() const;
    bool waitForEnd(std::uint64_t generation, std::chrono::steady_clock::time_point limit); // true once it ended

    std::filesystem::path folder_;
    int idleMs_;                   // ms
    SdlSubsystem audio_;
    SdlSubsystem timers_;
    bool open_ = false;
    bool deviceOpen_ = false;
    Uint32 endEvent_ = 0;
    MixChunkPtr chunk_;            // the cue on the channel, freed only once halted
    SDL_TimerID timer_ = 0;        // the pending close's timer, 0 when none
    std::optional<std::uint64_t> closeAt_; // ms on SDL's tick clock; empty when no close is pending
    const StopSignal* stopSignal_ = nullptr;

    mutable std::mutex lock_;      // never held across a mixer call
    std::condition_variable done_;
    std::uint64_t started_ = 0;    // generation of the last cue started
    std::uint64_t finished_ = 0;   // generation of the last cue finished
};

} // namespace platform
