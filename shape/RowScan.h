#pragma once
// The row scan shared by both paths: one rectangle per run of non-key pixels in a row.
#include "platform/Geometry.h"
#include "platform/Region.h"
#include "shape/AccumulatingRegion.h"

#include <functional>

namespace shape {

// Told of every run's rectangle as it is united, left to right, top to bottom.
using RowObserver = std::function<void(const platform::Rect&)>;

template <class IsKey>
void ScanRow(int y, int width, IsKey isKey, AccumulatingRegion& into, const RowObserver& onRun) {
    int x = 0;
    for (;;) {
        while (x < width && isKey(x)) ++x;
        if (x == width) return;
        const int x1 = x;
        while (x < width && !isKey(x)) ++x;
        const platform::Rect run{x1, y, x - x1, 1};
        into.unite(platform::Region(run));
        if (onRun) onRun(run);
    }
}

} // namespace shape
