#pragma once
// The region a scan builds from its row rectangles. Uniting each rectangle straight into one
// growing region copies that region every time (quadratic in the runs); this keeps partial
// unions of doubling size instead, like a binary counter, so n rectangles cost O(n log n).
#include "platform/Region.h"

#include <optional>
#include <vector>

namespace shape {

class AccumulatingRegion {
public:
    void unite(const platform::Region& part);
    platform::Region result() const; // the union of everything united so far

private:
    std::vector<std::optional<platform::Region>> levels_; // level i: the union of 2^i parts, or none
};

} // namespace shape
