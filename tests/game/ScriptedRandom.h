#pragma once
// A generator for tests: counts re-seeds and draws, and hands out scripted values when given some.
#include "platform/Random.h"

#include <cstddef>
#include <vector>

namespace gametest {

class ScriptedRandom final : public platform::Random {
public:
    void seedFromClock() override {
        ++seeds;
        clock_.seedFromClock();
    }
    float next() override {
        ++draws;
        if (script.empty()) return clock_.next();
        return script[next_++ % script.size()];
    }
    void play(std::vector<float> values) {
        script = std::move(values);
        next_ = 0;
    }

    std::vector<float> script; // handed out in turn, from the start again after the last
    int seeds = 0;
    int draws = 0;

private:
    platform::ClockRandom clock_;
    std::size_t next_ = 0;
};

} // namespace gametest
