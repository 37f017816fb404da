#pragma once
#include "platform/VirtualClock.h"
#include "platform/SoundPlayer.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

// Test player: logs every cue with its mode and the virtual time.
// A cue played to its end moves the clock on by the length given to the file (0 when missing);
// that wait is not a pause, so it does not show among the clock's sleeps.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    struct Cue {
        std::string file;     // empty for a stop
        bool stop = false;
        SoundMode mode = SoundMode::Background;
        std::uint64_t at = 0; // ms, virtual time of the call
    };

    explicit RecordingSoundPlayer(VirtualClock& clock) : clock_(clock) {}
    void play(std::string_view file, SoundMode mode) override;
    void stop() override;

    void setLength(const std::string& file, int ms) { lengths_[file] = ms; } // a file that exists
    const std::vector<Cue>& cues() const { return cues_; }
    // A cue as tests compare it: "close.wav Background", "0c.wav ToEnd", "sample.wav Loop"; "stop".
    static std::string text(const Cue& cue);
    std::vector<std::string> heard(std::size_t from = 0) const; // text() of each cue from index `from` on
    void clear() { cues_.clear(); }

private:
    VirtualClock& clock_;
    std::map<std::string, int> lengths_; // ms
    std::vector<Cue> cues_;
};

} // namespace platform
