#include "shape/AccumulatingRegion.h"

#include <gtest/gtest.h>

#include <random>

using platform::Rect;
using platform::Region;

namespace {

TEST(AccumulatingRegion, StartsEmpty) {
    shape::AccumulatingRegion acc;
    EXPECT_TRUE(acc.result().empty());
}

// Whatever the count (a binary counter's carries differ for each), the result is the plain union.
class AccumulatingCount : public ::testing::TestWithParam<int> {};

TEST_P(AccumulatingCount, GivesThePlainUnionOfItsParts) {
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    std::uniform_int_distribution<int> at(0, 60), size(1, 12);
    shape::AccumulatingRegion acc;
    Region plain;
    for (int i = 0; i < GetParam(); ++i) {
        const Rect r{at(random), at(random), size(random), size(random)}; // overlapping ones too
        acc.unite(Region(r));
        plain.unite(r);
    }
    const Region got = acc.result();
    EXPECT_EQ(got.rects(), plain.rects());
    EXPECT_EQ(got.area(), plain.area());
}

INSTANTIATE_TEST_SUITE_P(Parts, AccumulatingCount, ::testing::Values(1, 2, 3, 7, 8, 9, 100, 496));

} // namespace
