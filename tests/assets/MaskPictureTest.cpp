// The outline picture: its format and the exact figures the window code expects.
#include "SkinPictures.h"

#include "assets/Assets.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

// One unbroken stretch of inside pixels in a row; a row can hold several.
struct RowRun {
    int y, x1, x2; // px, x2 inclusive
};

// SetUp cuts the mask into runs, top row first and left to right within a row. runsInRow gets an
// entry only for rows that have a run, so a missing key means an empty row.
struct MaskPicture : ::testing::Test {
    platform::Picture mask;
    std::vector<RowRun> runs;
    std::map<int, int> runsInRow;

    void SetUp() override {
        auto p = skintest::load("mask");
        ASSERT_TRUE(p.has_value()) << "mask.bmp is not embedded or does not decode";
        mask = *p;
        ASSERT_EQ(mask.width(), 320);
        ASSERT_EQ(mask.height(), 424);
        const std::uint8_t key = skintest::indexAt(mask, 0, 0);
        for (int y = 0; y < mask.height(); ++y) {
            int x = 0;
            while (true) {
                while (x < mask.width() && skintest::indexAt(mask, x, y) == key) ++x;
                // The end was reached while skipping outside pixels, so the row has no further
                // run. A run that touches the right edge is stored first, and the next pass leaves
                // here.
                if (x == mask.width()) break;
                const int x1 = x;
                while (x < mask.width() && skintest::indexAt(mask, x, y) != key) ++x;
                // x already stands one past the run, hence x - 1.
                runs.push_back({y, x1, x - 1});
                ++runsInRow[y];
            }
        }
    }
};

TEST_F(MaskPicture, IsAnEightBitBottomUpPictureOf320BytesARow) {
    const auto bytes = assets::bmp("mask");
    // 54 bytes cover the 14-byte file header and the 40-byte info header, so the reads at 14, 22
    // and 30 stay in range.
    ASSERT_GE(bytes.size(), 54u);
    auto le32 = [&](std::size_t at) {
        // Little-endian: the bytes A8 01 00 00 give 168 + 256 = 424.
        return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    EXPECT_EQ(le32(14), 40) << "BITMAPINFOHEADER";
    EXPECT_EQ(le32(22), 424) << "positive height: bottom-up rows";
    EXPECT_EQ(le32(30), 0) << "uncompressed";
    const platform::PictureDescription d = mask.description();
    EXPECT_EQ(d.bitsPerPixel, 8);
    EXPECT_EQ(d.bytesPerRow, 320);
    EXPECT_EQ(d.height, 424);
}

TEST_F(MaskPicture, HoldsOnlyIndexesZeroOutsideAndSevenInside) {
    std::set<int> used;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) used.insert(skintest::indexAt(mask, x, y));
    EXPECT_EQ(used, (std::set<int>{0, 7}));
    EXPECT_EQ(skintest::indexAt(mask, 0, 0), 0) << "the top-left pixel lies outside";
    const auto pal = skintest::palette("mask");
    ASSERT_EQ(pal.size(), 256u);
    EXPECT_EQ(pal[0], 0xFFFFFFu) << "index 0 is white";
    EXPECT_EQ(pal[7], 0x000000u) << "index 7 is black";
}

TEST_F(MaskPicture, HasTheDevicesPixelAndRunCounts) {
    int inside = 0;
    for (const RowRun& r : runs) inside += r.x2 - r.x1 + 1;
    EXPECT_EQ(inside, 96350);
    EXPECT_EQ(runs.size(), 496u);
    std::map<int, int> rowsWith; // runs in a row -> rows
    // count is asked first, so operator[] adds no empty rows to the map; a row without a run is
    // filed under 0.
    for (int y = 0; y < 424; ++y) ++rowsWith[runsInRow.count(y) ? runsInRow[y] : 0];
    // The figures agree with each other: 37 + 330 + 5 + 52 is 424 rows, and 330 + 2 × 5 + 3 × 52
    // is the 496 runs above.
    EXPECT_EQ(rowsWith, (std::map<int, int>{{0, 37}, {1, 330}, {2, 5}, {3, 52}}));
}

TEST_F(MaskPicture, LeavesTheGapRowsAndBordersEmpty) {
    std::set<int> empty;
    for (int y = 0; y < 424; ++y)
        if (!runsInRow.count(y)) empty.insert(y);
    std::set<int> expected;
    // The three bands hold 28, 5 and 4 rows, the 37 empty rows of the count test.
    for (int y = 0; y <= 27; ++y) expected.insert(y);
    for (int y = 290; y <= 294; ++y) expected.insert(y);
    for (int y = 420; y <= 423; ++y) expected.insert(y);
    EXPECT_EQ(empty, expected);
}

TEST_F(MaskPicture, SpansColumns1To314WithTheWidestRowsAt158To164) {
    // The starting values lie just beyond the picture, so the first run replaces them all.
    int minCol = 320, maxCol = -1, minRow = 424, maxRow = -1;
    for (const RowRun& r : runs) {
        minCol = std::min(minCol, r.x1);
        maxCol = std::max(maxCol, r.x2);
        minRow = std::min(minRow, r.y);
        maxRow = std::max(maxRow, r.y);
    }
    EXPECT_EQ(minCol, 1);
    EXPECT_EQ(maxCol, 314);
    EXPECT_EQ(minRow, 28);
    EXPECT_EQ(maxRow, 419);
    std::vector<int> widest;
    for (const RowRun& r : runs)
        if (r.x1 == 1 && r.x2 == 314) widest.push_back(r.y);
    // runs is in row order, so widest comes out ascending without a sort.
    EXPECT_EQ(widest, (std::vector<int>{158, 159, 160, 161, 162, 163, 164}));
}

TEST_F(MaskPicture, CoversTheDiscAndThePanel) {
    // The disc's extreme rows and columns and the panel's corners as the layout gives them.
    EXPECT_EQ(runsInRow[28], 1);
    EXPECT_EQ(runsInRow[289], 1);
    for (int y = 295; y <= 419; ++y) EXPECT_EQ(runsInRow[y], 1) << "panel row " << y;
    const RowRun* row357 = nullptr;
    // The loop above expects a single run in row 357; if there were more, the last one would be
    // taken.
    for (const RowRun& r : runs)
        if (r.y == 357) row357 = &r;
    ASSERT_NE(row357, nullptr);
    EXPECT_EQ(row357->x1, 4);
    EXPECT_EQ(row357->x2, 314);
    EXPECT_EQ(skintest::indexAt(mask, 4, 295), 0) << "the panel's corners are rounded";
    EXPECT_EQ(skintest::indexAt(mask, 314, 419), 0) << "the panel's corners are rounded";
    EXPECT_EQ(skintest::indexAt(mask, 157, 158), 7) << "the centre lies inside";
}

} // namespace
