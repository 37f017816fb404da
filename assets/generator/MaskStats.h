#pragma once
// Figures of an outline picture scanned the way the window code scans it:
// rows top to bottom, runs of pixels that differ from the top-left one.
#include <array>
#include <cstdint>
#include <vector>

namespace gen {

struct MaskStats {
    int inside = 0;                 // px
    int runs = 0;
    std::array<int, 4> rowsWithRuns{}; // rows with 0, 1, 2, 3 runs
    int rowsWithMoreRuns = 0;        // rows with more than 3 runs
    int minCol = -1, maxCol = -1;    // px
    int minRow = -1, maxRow = -1;    // px
    std::vector<int> widestRows;     // rows whose one run covers minCol..maxCol

    // topDown: width × height bytes, row 0 the top row.
    static MaskStats of(const std::vector<std::uint8_t>& topDown, int width, int height);
};

} // namespace gen
