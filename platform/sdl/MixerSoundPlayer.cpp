#include "platform/sdl/MixerSoundPlayer.h"

#include "platform/StopSignal.h"
#include "platform/sdl/CueFile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace platform {

namespace {

constexpr int channel = 0; // the one voice

// SDL_mixer's finished callback takes no user data: the player that owns the mixer.
std::atomic<MixerSoundPlayer*> owner{nullptr};

// The mixer decodes the cue from memory, so it reads no more than the file held when it was
// checked; the bytes are no longer needed once the chunk is made.
MixChunkPtr loadCue(const std::filesystem::path& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = CueFile::read(path);
    if (!bytes) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    return MixChunkPtr(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
}

} // namespace

MixerSoundPlayer::MixerSoundPlayer(std::filesystem::path folder, int idleMs)
    : folder_(std::move(folder)), idleMs_(idleMs), audio_(SDL_INIT_AUDIO), timers_(SDL_INIT_TIMER) {
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict"); // a truncated file does not load
    endEvent_ = SDL_RegisterEvents(1);
    if (!audio_.ok() || !timers_.ok() || endEvent_ == static_cast<Uint32>(-1) || owner.load()) return;
    if (!openDevice()) return;
    open_ = true;
    owner = this;
    closeLater();
}

MixerSoundPlayer::~MixerSoundPlayer() {
    if (!open_) return;
    cancelClose();
    Mix_ChannelFinished(nullptr);
    closeDevice();
    owner = nullptr;
}

bool MixerSoundPlayer::openDevice() {
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return false;
    Mix_AllocateChannels(1);
    Mix_ChannelFinished(&MixerSoundPlayer::channelDone);
    deviceOpen_ = true;
    return true;
}

void MixerSoundPlayer::closeDevice() {
    if (!deviceOpen_) return;
    halt();
    chunk_.reset();
    Mix_CloseAudio();
    deviceOpen_ = false;
}

void MixerSoundPlayer::channelDone(int) {
    if (MixerSoundPlayer* p = owner.load()) p->finished();
}

Uint32 MixerSoundPlayer::idleOver(Uint32, void* event) {
    // No mixer call and no player here: the player may be gone. Its handler decides.
    SDL_Event e{};
    e.type = static_cast<Uint32>(reinterpret_cast<std::uintptr_t>(event));
    SDL_PushEvent(&e);
    return 0; // once
}

void MixerSoundPlayer::finished() {
    {
        std::lock_guard<std::mutex> l(lock_);
        finished_ = started_;
    }
    done_.notify_all();
    SDL_Event e{};
    e.type = endEvent_;
    SDL_PushEvent(&e); // the main thread starts the idle delay (no mixer call in here)
}

void MixerSoundPlayer::halt() {
    Mix_HaltChannel(channel); // a cue that still sounds ends here, in this thread
    std::lock_guard<std::mutex> l(lock_);
    finished_ = started_;
}

bool MixerSoundPlayer::idle() const {
    std::lock_guard<std::mutex> l(lock_);
    return finished_ >= started_;
}

void MixerSoundPlayer::closeLater() {
    if (closeAt_ || !deviceOpen_) return;
    // SDL's timer fires no earlier than its interval after this tick.
    closeAt_ = SDL_GetTicks64() + static_cast<std::uint64_t>(idleMs_);
    timer_ = SDL_AddTimer(static_cast<Uint32>(idleMs_), &MixerSoundPlayer::idleOver,
                          reinterpret_cast<void*>(static_cast<std::uintptr_t>(endEvent_)));
}

void MixerSoundPlayer::cancelClose() {
    if (timer_) SDL_RemoveTimer(timer_); // an event it posted already finds no close pending
    timer_ = 0;
    closeAt_.reset();
}

int MixerSoundPlayer::lengthMs(const Mix_Chunk& chunk) const {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return 0;
    const std::uint64_t frameBytes = static_cast<std::uint64_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    return static_cast<int>(std::uint64_t{chunk.alen} * 1000u / (static_cast<std::uint64_t>(freq) * frameBytes));
}

bool MixerSoundPlayer::stopRequested() const { return stopSignal_ && stopSignal_->requested(); }

bool MixerSoundPlayer::waitForEnd(std::uint64_t generation, std::chrono::steady_clock::time_point limit) {
    std::unique_lock<std::mutex> l(lock_);
    const auto ended = [&] { return finished_ >= generation; };
    if (!stopSignal_) return done_.wait_until(l, limit, ended);
    // The signal handler cannot wake a condition variable: look at the flag between slices.
    while (!stopSignal_->requested()) {
        const auto slice = std::min(limit, std::chrono::steady_clock::now() + std::chrono::milliseconds(stopPoll));
        if (done_.wait_until(l, slice, ended)) return true;
        if (slice == limit) return false;
    }
    return ended();
}

void MixerSoundPlayer::play(std::string_view file, SoundMode mode) {
    if (!open_) return;
    if (stopRequested()) {
        stop();
        return;
    }
    cancelClose();
    if (!deviceOpen_ && !openDevice()) return; // the chunk is loaded in the device's format
    while (!file.empty() && (file.front() == '\\' || file.front() == '/')) file.remove_prefix(1);
    const std::filesystem::path path = folder_ / std::filesystem::path(std::string(file));
    MixChunkPtr next = file.empty() ? nullptr : loadCue(path); // read now, every time
    halt(); // every cue stops the one before, even one that does not load
    chunk_ = std::move(next);
    if (!chunk_) {
        closeLater();
        return;
    }
    std::uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> l(lock_);
        generation = ++started_;
    }
    if (Mix_PlayChannel(channel, chunk_.get(), mode == SoundMode::Loop ? -1 : 0) < 0) {
        // An empty or broken chunk: no callback will come.
        {
            std::lock_guard<std::mutex> l(lock_);
            finished_ = generation;
        }
        chunk_.reset();
        closeLater();
        return;
    }
    if (mode != SoundMode::ToEnd) return;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(lengthMs(*chunk_) + margin);
    if (!waitForEnd(generation, limit)) halt();
    closeLater();
}

void MixerSoundPlayer::stop() {
    if (!deviceOpen_) return;
    halt();
    chunk_.reset();
    closeLater();
}

void MixerSoundPlayer::ended() {
    if (!deviceOpen_ || !idle() || Mix_Playing(channel)) return;
    if (!closeAt_) {
        closeLater(); // the last cue has just finished
    } else if (SDL_GetTicks64() >= *closeAt_) {
        cancelClose();
        closeDevice();
    }
}

bool MixerSoundPlayer::playing() const { return deviceOpen_ && Mix_Playing(channel) != 0; }

bool MixerSoundPlayer::deviceOpen() const { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

} // namespace platform
