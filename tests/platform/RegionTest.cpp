/*
 * Checks a region as a set of pixels: rectangles are united in one at a time, and area, extents,
 * containment and the rectangle list must agree on what is covered.
 */
#include "platform/Region.h"

#include <gtest/gtest.h>

using platform::Rect;
using platform::Region;

TEST(Region, EmptyAndSingleRectangle) {
    Region empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.area(), 0);
    EXPECT_FALSE(empty.contains(0, 0));

    Region one(Rect{2, 3, 4, 1});
    EXPECT_EQ(one.area(), 4);
    EXPECT_TRUE(one.contains(2, 3));
    EXPECT_TRUE(one.contains(5, 3));
    EXPECT_FALSE(one.contains(6, 3)) << "a rectangle holds columns x1 to x2 - 1";
    EXPECT_FALSE(one.contains(2, 4)) << "and nothing of row y + 1";
    // Zero width covers no pixel, whatever the height.
    EXPECT_TRUE(Region(Rect{0, 0, 0, 5}).empty());
}

TEST(Region, RowRunsUniteWithoutGapOrOverlap) {
    Region r;
    // Two rows of runs, the way an outline is built: one-pixel-high rectangles.
    r.unite(Rect{1, 0, 3, 1});
    r.unite(Rect{6, 0, 2, 1});
    r.unite(Rect{1, 1, 7, 1});
    r.unite(Rect{2, 1, 2, 1}); // inside one already there: adds nothing
    EXPECT_EQ(r.area(), 3 + 2 + 7);
    // Left 1 and right 8 over rows 0 and 1 give width 7 and height 2.
    EXPECT_EQ(r.extents(), (Rect{1, 0, 7, 2}));
    // Column 4 lies in the gap between the runs 1 to 3 and 6 to 7.
    EXPECT_FALSE(r.contains(4, 0));
    EXPECT_TRUE(r.contains(4, 1));

    std::int64_t sum = 0;
    for (const Rect& rc : r.rects()) sum += static_cast<std::int64_t>(rc.width) * rc.height;
    EXPECT_EQ(sum, r.area()) << "the rectangles of a region never overlap";
}

TEST(Region, CopiesAreIndependentAndTranslateMoves) {
    Region a(Rect{0, 0, 2, 2});
    Region b = a;
    b.unite(Rect{10, 10, 1, 1});
    EXPECT_EQ(a.area(), 4);
    EXPECT_EQ(b.area(), 5);
    Region c = std::move(b);
    EXPECT_EQ(c.area(), 5);
    c.translate(5, 1);
    // The added pixel (10, 10) moves by (5, 1).
    EXPECT_TRUE(c.contains(15, 11));
    EXPECT_FALSE(c.contains(10, 10));
}
