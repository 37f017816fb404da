/*
 * Merges parts like carries in a binary counter: with two parts held in level 1, a third rests in
 * level 0 and a fourth carries through both to level 2.
 */
#include "shape/AccumulatingRegion.h"

namespace shape {

void AccumulatingRegion::unite(const platform::Region& part) {
    platform::Region carry = part;
    for (auto& level : levels_) {
        if (!level) {
            level = std::move(carry);
            return;
        }
        carry.unite(*level);
        level.reset();
    }
    levels_.emplace_back(std::move(carry));
}

platform::Region AccumulatingRegion::result() const {
    platform::Region all;
    for (const auto& level : levels_)
        if (level) all.unite(*level);
    return all;
}

} // namespace shape
