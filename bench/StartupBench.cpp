// Start-up of the real program under Xvfb: from exec until the game window stands at 293 px
// with the splash gone. The start-up waits are 2500 ms; "overhead_ms" is the time beyond them.
#include "XSession.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr double StartupWaits = 2500; // ms

// Whether the game window shows at its final height and no splash is left.
bool startedUp(const e2e::XSession& x) {
    bool game = false, splash = false;
    for (e2e::XWindow w : x.clients()) {
        if (!x.viewable(w)) continue;
        const std::string name = x.name(w);
        if (name == "splash") splash = true;
        if (name == "Melodrix" && x.geometry(w).height == 293) game = true;
    }
    return game && !splash;
}

void Startup(benchmark::State& state) {
    e2e::XSession x;
    double worst = 0; // ms
    for (auto _ : state) {
        const auto exec = std::chrono::steady_clock::now();
        e2e::ChildProcess game = x.launch({MELODRIX_PROGRAM});
        while (!startedUp(x)) {
            if (std::chrono::steady_clock::now() - exec > 20s) {
                state.SkipWithError("start-up did not end");
                return;
            }
            std::this_thread::sleep_for(1ms);
        }
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - exec;
        state.SetIterationTime(took.count() / 1000.0);
        worst = std::max(worst, took.count() - StartupWaits);
        game.signal(SIGTERM);
        game.wait(10s);
    }
    state.counters["worst_overhead_ms"] = worst;
}

BENCHMARK(Startup)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
