// The outline of the game window's mask: the fast path over the stored bytes against the
// fallback over the drawn pixels, each from the picture to the finished region.
#include "game/Skin.h"
#include "shape/SurfaceCapture.h"

#include "platform/HeadlessWindowSystem.h"
#include "platform/Toolkit.h"

#include <benchmark/benchmark.h>

namespace {

struct MaskWindow {
    platform::VirtualClock clock;
    platform::HeadlessWindowSystem ws{clock};
    platform::Toolkit toolkit{ws, clock};
    platform::Form form{toolkit, {"Melodrix", {320, 423}, 0xC0C0C0}};
    MaskWindow() { form.setPicture(game::embeddedPicture("mask")); }
};

template <class Scan>
void outline(benchmark::State& state, Scan scan) {
    MaskWindow w;
    if (w.form.picture().empty()) {
        state.SkipWithError("the mask picture is missing");
        return;
    }
    int runs = 0;
    for (auto _ : state) {
        runs = 0;
        shape::SurfaceRegion.emplace();
        std::int32_t key = 0;
        scan(w.form, key, [&](const platform::Rect&) { ++runs; });
        benchmark::DoNotOptimize(shape::SurfaceRegion->empty());
    }
    state.counters["runs"] = runs;
    shape::SurfaceRegion.reset();
}

void FastPath(benchmark::State& state) {
    outline(state, [](platform::Form& f, std::int32_t& key, const shape::RowObserver& onRun) {
        shape::CreateSurfaceFromMask(f, key, onRun);
    });
}

void Fallback(benchmark::State& state) {
    outline(state, [](platform::Form& f, std::int32_t& key, const shape::RowObserver& onRun) {
        shape::CreateSurfaceByPixels(f, key, onRun);
    });
}

BENCHMARK(FastPath)->Unit(benchmark::kMicrosecond);
BENCHMARK(Fallback)->Unit(benchmark::kMicrosecond);

} // namespace
