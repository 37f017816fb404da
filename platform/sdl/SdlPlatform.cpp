/*
 * Opens windows, then text, then sound, and links them by bare pointers that the destructor
 * unhooks before their targets go. Only a missing window system makes opening fail.
 */
#include "platform/sdl/SdlPlatform.h"

namespace platform {

std::unique_ptr<SdlPlatform> SdlPlatform::open(std::string* error, const StopSignal* stop) {
    // Set before SDL's event subsystem starts, as that is when SDL would install its own SIGINT
    // and SIGTERM handlers.
    if (stop) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto p = std::make_unique<SdlPlatform>(Key{});
    p->windows_ = SdlWindowSystem::open(error);
    if (!p->windows_) return nullptr;
    p->windows_->setStopSignal(stop);
    p->text_ = std::make_unique<TtfTextRenderer>();
    p->windows_->setTextRenderer(p->text_.get());
    auto mixer = std::make_unique<MixerSoundPlayer>();
    if (mixer->opened()) {
        mixer->setStopSignal(stop);
        MixerSoundPlayer* player = mixer.get();
        p->windows_->onUserEvent(player->endEvent(), [player] { player->ended(); });
        p->sound_ = std::move(mixer);
    } else {
        p->sound_ = std::make_unique<SilentSoundPlayer>();
    }
    return p;
}

SdlPlatform::~SdlPlatform() {
    if (windows_) {
        // The handler captured the player's bare pointer; the cast gives null for the silent
        // player, which has none.
        if (auto* mixer = dynamic_cast<MixerSoundPlayer*>(sound_.get())) windows_->onUserEvent(mixer->endEvent(), nullptr);
        windows_->setTextRenderer(nullptr);
    }
    sound_.reset();
    text_.reset();
}

} // namespace platform
