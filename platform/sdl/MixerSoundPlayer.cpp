#include "platform/sdl/MixerSoundPlayer.h"

#include <array>
#include <atomic>
#include <chrono>

namespace platform {

namespace {

constexpr int channel = 0;    // the one voice
constexpr int maxDevices = 32; // device ids probed for the mixer's own

// SDL_mixer's finished callback takes no user data: the player that owns the mixer.
std::atomic<MixerSoundPlayer*> owner{nullptr};

std::array<SDL_AudioStatus, maxDevices> deviceStates() {
    std::array<SDL_AudioStatus, maxDevices> states{};
    for (int id = 1; id < maxDevices; ++id) states[static_cast<std::size_t>(id)] = SDL_GetAudioDeviceStatus(static_cast<SDL_AudioDeviceID>(id));
    return states;
}

} // namespace

MixerSoundPlayer::MixerSoundPlayer(std::filesystem::path folder)
    : folder_(std::move(folder)), audio_(SDL_INIT_AUDIO) {
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict"); // a truncated file does not load
    endEvent_ = SDL_RegisterEvents(1);
    if (!audio_.ok() || endEvent_ == static_cast<Uint32>(-1) || owner.load()) return;
    // SDL_mixer 2.6 keeps its device id to itself: it is the one that opens now.
    const auto before = deviceStates();
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return;
    const auto after = deviceStates();
    for (int id = 1; id < maxDevices && !device_; ++id)
        if (before[static_cast<std::size_t>(id)] == SDL_AUDIO_STOPPED && after[static_cast<std::size_t>(id)] != SDL_AUDIO_STOPPED)
            device_ = static_cast<SDL_AudioDeviceID>(id);
    open_ = true;
    Mix_AllocateChannels(1);
    owner = this;
    Mix_ChannelFinished(&MixerSoundPlayer::channelDone);
    pause(true);
}

MixerSoundPlayer::~MixerSoundPlayer() {
    if (!open_) return;
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    chunk_.reset();
    owner = nullptr;
    Mix_CloseAudio();
}

void MixerSoundPlayer::channelDone(int) {
    if (MixerSoundPlayer* p = owner.load()) p->finished();
}

void MixerSoundPlayer::finished() {
    {
        std::lock_guard<std::mutex> l(lock_);
        finished_ = started_;
    }
    done_.notify_all();
    SDL_Event e{};
    e.type = endEvent_;
    SDL_PushEvent(&e); // the main thread pauses the device (no mixer call in here)
}

void MixerSoundPlayer::halt() {
    Mix_HaltChannel(channel); // a cue that still sounds ends here, in this thread
    std::lock_guard<std::mutex> l(lock_);
    finished_ = started_;
}

void MixerSoundPlayer::pause(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

int MixerSoundPlayer::lengthMs(const Mix_Chunk& chunk) const {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return 0;
    const std::uint64_t frameBytes = static_cast<std::uint64_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    return static_cast<int>(std::uint64_t{chunk.alen} * 1000u / (static_cast<std::uint64_t>(freq) * frameBytes));
}

void MixerSoundPlayer::play(std::string_view file, SoundMode mode) {
    if (!open_) return;
    while (!file.empty() && (file.front() == '\\' || file.front() == '/')) file.remove_prefix(1);
    const std::filesystem::path path = folder_ / std::filesystem::path(std::string(file));
    MixChunkPtr next(file.empty() ? nullptr : Mix_LoadWAV(path.c_str())); // read now, every time
    halt(); // every cue stops the one before, even one that does not load
    chunk_ = std::move(next);
    if (!chunk_) {
        pause(true);
        return;
    }
    std::uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> l(lock_);
        generation = ++started_;
    }
    pause(false);
    if (Mix_PlayChannel(channel, chunk_.get(), mode == SoundMode::Loop ? -1 : 0) < 0) {
        // An empty or broken chunk: no callback will come.
        {
            std::lock_guard<std::mutex> l(lock_);
            finished_ = generation;
        }
        chunk_.reset();
        pause(true);
        return;
    }
    if (mode != SoundMode::ToEnd) return;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(lengthMs(*chunk_) + margin);
    bool ended = false;
    {
        std::unique_lock<std::mutex> l(lock_);
        ended = done_.wait_until(l, limit, [&] { return finished_ >= generation; });
    }
    if (!ended) halt();
    pause(true);
}

void MixerSoundPlayer::stop() {
    if (!open_) return;
    halt();
    chunk_.reset();
    pause(true);
}

void MixerSoundPlayer::ended() {
    if (!open_) return;
    bool idle = false;
    {
        std::lock_guard<std::mutex> l(lock_);
        idle = finished_ >= started_;
    }
    if (idle && !Mix_Playing(channel)) pause(true);
}

bool MixerSoundPlayer::playing() const { return open_ && Mix_Playing(channel) != 0; }

bool MixerSoundPlayer::devicePaused() const {
    return device_ && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED;
}

} // namespace platform
