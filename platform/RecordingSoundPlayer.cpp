#include "platform/RecordingSoundPlayer.h"

namespace platform {

void RecordingSoundPlayer::play(std::string_view file, SoundMode mode) {
    cues_.push_back({std::string(file), false, mode, clock_.now()});
    if (mode != SoundMode::ToEnd) return;
    auto it = lengths_.find(std::string(file));
    if (it != lengths_.end()) clock_.advanceTo(clock_.now() + static_cast<std::uint64_t>(it->second)); // a missing file returns at once
}

void RecordingSoundPlayer::stop() { cues_.push_back({"", true, SoundMode::Background, clock_.now()}); }

std::vector<std::string> RecordingSoundPlayer::files() const {
    std::vector<std::string> out;
    for (const Cue& c : cues_)
        if (!c.stop) out.push_back(c.file);
    return out;
}

} // namespace platform
