/*
 * Logs sound calls instead of playing them, and lets a ToEnd cue take its set length in virtual
 * time; heard() turns the log into text for comparison.
 */
#include "platform/RecordingSoundPlayer.h"

namespace platform {

void RecordingSoundPlayer::play(std::string_view file, SoundMode mode) {
    // Logged before the clock moves, so the time is the cue's start: a 500 ms ToEnd cue at 1000 is
    // logged at 1000 and returns at 1500.
    cues_.push_back({std::string(file), false, mode, clock_.now()});
    if (mode != SoundMode::ToEnd) return;
    auto it = lengths_.find(std::string(file));
    if (it != lengths_.end()) clock_.advanceTo(clock_.now() + static_cast<std::uint64_t>(it->second)); // a missing file returns at once
}

void RecordingSoundPlayer::stop() { cues_.push_back({"", true, SoundMode::Background, clock_.now()}); }

std::string RecordingSoundPlayer::text(const Cue& cue) {
    if (cue.stop) return "stop";
    switch (cue.mode) {
    case SoundMode::ToEnd: return cue.file + " ToEnd";
    case SoundMode::Background: return cue.file + " Background";
    case SoundMode::Loop: return cue.file + " Loop";
    }
    return cue.file + " ?";
}

std::vector<std::string> RecordingSoundPlayer::heard(std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < cues_.size(); ++i) out.push_back(text(cues_[i]));
    return out;
}

} // namespace platform
