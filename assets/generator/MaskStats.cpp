/*
 * Splits each row into runs of pixels unlike the top-left one and derives the counts, the bounds
 * and the widest rows from them.
 */
#include "MaskStats.h"

#include <algorithm>

namespace gen {

MaskStats MaskStats::of(const std::vector<std::uint8_t>& px, int width, int height) {
    MaskStats s;
    // The top-left pixel must lie outside the outline; at throws on an empty picture.
    const std::uint8_t key = px.at(0);
    struct Run { int y, x1, x2; };
    std::vector<Run> all;
    for (int y = 0; y < height; ++y) {
        int runs = 0;
        int x = 0;
        const std::uint8_t* row = px.data() + static_cast<std::size_t>(y) * width;
        while (true) {
            while (x < width && row[x] == key) ++x;
            if (x == width) break;
            const int x1 = x;
            while (x < width && row[x] != key) ++x;
            all.push_back({y, x1, x - 1});
            s.inside += x - x1;
            ++runs;
        }
        if (runs <= 3) ++s.rowsWithRuns[runs];
        else ++s.rowsWithMoreRuns;
        s.runs += runs;
    }
    for (const Run& r : all) {
        s.minCol = s.minCol < 0 ? r.x1 : std::min(s.minCol, r.x1);
        s.maxCol = std::max(s.maxCol, r.x2);
        s.minRow = s.minRow < 0 ? r.y : std::min(s.minRow, r.y);
        s.maxRow = std::max(s.maxRow, r.y);
    }
    // Needs its own pass, because the final minCol and maxCol are known only after the one above.
    // Without runs the bounds stay -1.
    for (const Run& r : all)
        if (r.x1 == s.minCol && r.x2 == s.maxCol) s.widestRows.push_back(r.y);
    return s;
}

} // namespace gen
