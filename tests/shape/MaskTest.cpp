// The game window's mask picture through both paths.
#include "game/Skin.h"
#include "shape/SurfaceCapture.h"

#include "platform/HeadlessWindowSystem.h"
#include "platform/Toolkit.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace platform;
using shape::SurfaceRegion;

namespace {

// SurfaceRegion is shared by all tests in the program, so each one starts with an empty region and
// clears it afterwards. The form is 423 pixels high but the mask has 424 rows, so the last row
// lies outside the window.
struct MaskFixture : ::testing::Test {
    VirtualClock clock;
    HeadlessWindowSystem ws{clock, {1280, 1024}};
    Toolkit toolkit{ws, clock};
    Picture mask = game::embeddedPicture("mask");
    Form form{toolkit, {"Melodrix", {320, 423}, 0xC0C0C0}};
    std::vector<Rect> runs;
    shape::RowObserver record = [this](const Rect& r) { runs.push_back(r); };

    void SetUp() override {
        // A fatal failure here keeps the test body from running on a missing picture.
        ASSERT_FALSE(mask.empty()) << "the program has no mask picture";
        form.setPicture(mask);
        SurfaceRegion.emplace();
    }
    void TearDown() override { SurfaceRegion.reset(); }

    // Inside by the mask rule, read from the decoded picture rather than from its stored bytes.
    bool inside(int x, int y) const { return mask.rgb(x, y) != mask.rgb(0, 0); }
};

TEST_F(MaskFixture, IsAnEightBitPictureOfStoredRows) {
    const PictureDescription d = form.pictureDescription();
    EXPECT_EQ(d.bitsPerPixel, 8);
    EXPECT_EQ(d.height, 424);
    // 320 pixels at one byte each, already a multiple of four, so the rows carry no padding.
    EXPECT_EQ(d.bytesPerRow, 320);
    EXPECT_TRUE(shape::FastPathTakes(d));
}

TEST_F(MaskFixture, FastPathGivesTheOutlineOfTheDevice) {
    std::int32_t key = 0;
    shape::CreateSurfaceFromMask(form, key, record);
    EXPECT_EQ(key, 0) << "the top-left pixel holds palette index 0";
    EXPECT_EQ(runs.size(), 496u);

    std::map<int, int> runsInRow;
    for (const Rect& r : runs) {
        EXPECT_EQ(r.height, 1);
        ++runsInRow[r.y];
    }
    std::map<int, int> rowsWith; // runs in a row -> rows
    // count() comes before the lookup because operator[] would insert the empty rows, and the next
    // loop tells them by their absence. The figures agree: 37+330+5+52 is 424 rows, and
    // 330+2*5+3*52 is 496 runs.
    for (int y = 0; y < 424; ++y) ++rowsWith[runsInRow.count(y) ? runsInRow[y] : 0];
    EXPECT_EQ(rowsWith, (std::map<int, int>{{0, 37}, {1, 330}, {2, 5}, {3, 52}}));
    for (int y = 0; y < 424; ++y) {
        // These are 28, 5 and 4 rows, the 37 without a run above.
        const bool empty = y <= 27 || (y >= 290 && y <= 294) || y >= 420;
        EXPECT_EQ(runsInRow.count(y) == 0, empty) << "row " << y;
    }

    EXPECT_EQ(SurfaceRegion->area(), 96350);
    EXPECT_EQ(SurfaceRegion->extents(), (Rect{1, 28, 314, 392})) << "columns 1 to 314, rows 28 to 419";
    for (int y = 158; y <= 164; ++y) {
        const auto widest = std::find(runs.begin(), runs.end(), Rect{1, y, 314, 1});
        EXPECT_NE(widest, runs.end()) << "row " << y << " covers columns 1 to 314";
    }
}

TEST_F(MaskFixture, OutlineHoldsExactlyTheInsidePixels) {
    std::int32_t key = 0;
    shape::CreateSurfaceFromMask(form, key, record);
    // Each run is one row high, so its width is its pixel count. The region counts a shared pixel
    // once, so an overlap would make its area smaller than this sum.
    std::int64_t runPixels = 0;
    for (const Rect& r : runs) runPixels += r.width;
    EXPECT_EQ(SurfaceRegion->area(), runPixels) << "neighbouring runs neither overlap nor leave gaps";
    int wrong = 0;
    // wrong rises only on a mismatch; the first five are reported singly, the rest just counted.
    for (int y = 0; y < 424; ++y)
        for (int x = 0; x < 320; ++x)
            if (SurfaceRegion->contains(x, y) != inside(x, y) && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
    EXPECT_EQ(wrong, 0);
}

TEST_F(MaskFixture, FallbackOnTheDrawnMaskGivesTheSameOutline) {
    std::int32_t fastKey = 0;
    // No observer is passed, so runs later holds the fallback's rows alone.
    shape::CreateSurfaceFromMask(form, fastKey);
    // A copy, because the shared region is replaced before the fallback runs.
    const Region fast = *SurfaceRegion;

    SurfaceRegion.emplace();
    std::int32_t key = 0;
    shape::CreateSurfaceByPixels(form, key, record);
    // On this path the key is the top-left pixel's colour, not its palette index as on the fast
    // path.
    EXPECT_EQ(key, static_cast<std::int32_t>(mask.rgb(0, 0)));
    EXPECT_EQ(runs.size(), 496u);
    EXPECT_EQ(SurfaceRegion->rects(), fast.rects()) << "row 423, which the 423-pixel window leaves out, has no run";
}

} // namespace
