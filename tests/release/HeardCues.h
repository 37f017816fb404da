#pragma once
// Checks on a recording: a cue heard where expected, or nothing heard over a stretch.
#include "Cues.h"
#include "Recording.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace release {

inline double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The first sound in [from, to) must be `cue`; returns where it starts, if it was heard.
inline std::optional<Clock::time_point> expectCueStarting(const Recording& rec, const std::string& cue,
                                                          Clock::time_point from, Clock::time_point to) {
    const std::optional<Clock::time_point> onset = rec.onset(from, to, SilenceFloor);
    if (!onset) {
        ADD_FAILURE() << cue << ": nothing heard in the " << msBetween(from, to) << " ms where it should start";
        return std::nullopt;
    }
    const Recording::Match m = rec.find(cueSamples(cue), *onset, 30);
    EXPECT_GE(m.correlation, SameSound) << cue << ": what starts " << msBetween(from, *onset)
                                        << " ms into its window is not it";
    return m.at;
}

inline void expectSilence(const Recording& rec, Clock::time_point from, Clock::time_point to, const std::string& what) {
    const std::optional<Clock::time_point> onset = rec.onset(from, to, SilenceFloor);
    EXPECT_FALSE(onset) << what << ": a sound " << (onset ? msBetween(from, *onset) : 0.0) << " ms in";
}

} // namespace release
