#pragma once
// What the sound server's sink plays, recorded from its monitor as mono 16-bit samples and
// placed on the steady clock, so a test can ask what was heard at a given moment.
#include "SoundServer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace release {

using Clock = std::chrono::steady_clock;

class Recording {
public:
    // Starts the recorder and a silent stream that keeps the sink running; returns once samples flow.
    explicit Recording(const SoundServer& server);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    void stop(); // ends the recording and reads it; the queries below need it

    // Root mean square of the samples between two moments (0 outside the recording).
    double rms(Clock::time_point from, Clock::time_point to) const;

    struct Match {
        Clock::time_point at;    // where the cue's first sample lies
        double correlation = 0;  // normalised, 1 for the cue itself at any volume
    };
    // The first moment in [from, to) where a sound starts (10 ms blocks above `floor`), if any.
    std::optional<Clock::time_point> onset(Clock::time_point from, Clock::time_point to, double floor) const;
    // The best place for the cue's first `length` ms within `slack` ms of `near`.
    Match find(const std::vector<std::int16_t>& cue, Clock::time_point near, int slack, int length = 200) const; // ms

    double seconds() const { return double(samples_.size()) / SoundServer::Rate; }
    const std::vector<std::int16_t>& samples() const { return samples_; }

private:
    long indexOf(Clock::time_point t) const;
    Clock::time_point timeOf(long index) const;
    void watch(); // notes how far the file has grown, to place the samples in time

    std::filesystem::path file_;
    std::optional<e2e::ChildProcess> recorder_;
    std::optional<e2e::ChildProcess> keepAlive_;
    std::atomic<bool> watching_{true};
    std::thread watcher_;
    mutable std::mutex lock_;
    std::optional<Clock::time_point> start_; // when the first sample was taken (earliest estimate)
    std::vector<std::int16_t> samples_;
};

} // namespace release
