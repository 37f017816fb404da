// One forced repaint of the whole game window after start-up: compose and present, headless.
#include "platform/HeadlessWindowSystem.h"
#include "platform/Random.h"
#include "platform/RecordingSoundPlayer.h"
#include "platform/Toolkit.h"
#include "startup/Program.h"

#include <benchmark/benchmark.h>

namespace {

void Repaint(benchmark::State& state) {
    // The order of these locals matters: each is declared before the objects that receive it, so
    // it is also destroyed after them.
    platform::VirtualClock clock;
    platform::HeadlessWindowSystem ws{clock};
    platform::Toolkit toolkit{ws, clock};
    platform::RecordingSoundPlayer sound{clock};
    platform::ClockRandom random;
    startup::Program program{{toolkit, clock, sound, random}};
    // Start-up runs once, outside the timed loop, so the measured time is that of refresh alone.
    program.Main();
    platform::Form& window = program.frmMain().form;
    for (auto _ : state) window.refresh();
    // The window's area, reported beside the time so that results for different sizes can be
    // compared.
    state.counters["px"] = window.width() * window.height();
}

BENCHMARK(Repaint)->Unit(benchmark::kMicrosecond);

} // namespace
