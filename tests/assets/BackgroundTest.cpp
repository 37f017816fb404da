// The background picture follows the outline picture: flat grey-brown outside, the device inside.
#include "SkinPictures.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kOutside = 0x8F8480; // RGB 143, 132, 128

struct BackgroundOverMask : ::testing::Test {
    platform::Picture bg, mask;
    void SetUp() override {
        auto b = skintest::load("background"), m = skintest::load("mask");
        ASSERT_TRUE(b && m);
        bg = *b;
        mask = *m;
        ASSERT_EQ(bg.width(), mask.width());
        ASSERT_EQ(bg.height(), mask.height());
    }
    // The mask's top-left pixel stands for the outside, so a pixel is inside when its index
    // differs from that one.
    bool inside(int x, int y) const { return skintest::indexAt(mask, x, y) != skintest::indexAt(mask, 0, 0); }
    // Counts of inside and outside pixels in the 3 × 3 block round x, y.
    std::pair<int, int> around(int x, int y) const {
        int in = 0, out = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                // Neighbours off the picture are skipped, so the two counts sum to 9 in the
                // middle, 6 on a border and 4 in a corner.
                if (nx < 0 || ny < 0 || nx >= mask.width() || ny >= mask.height()) continue;
                (inside(nx, ny) ? in : out)++;
            }
        return {in, out};
    }
};

// An inside count of zero means that the pixel and all its neighbours lie outside. Pixels next to
// the outline are therefore not checked and may have another colour.
TEST_F(BackgroundOverMask, IsTheFlatColourOutsideBeyondOnePixelOfTheEdge) {
    int wrong = 0, checked = 0;
    for (int y = 0; y < bg.height(); ++y)
        for (int x = 0; x < bg.width(); ++x)
            if (around(x, y).first == 0) {
                ++checked;
                if (bg.rgb(x, y) != kOutside) ++wrong;
            }
    EXPECT_EQ(wrong, 0) << "of " << checked << " pixels well outside";
    EXPECT_EQ(bg.rgb(0, 0), kOutside);
    EXPECT_EQ(bg.rgb(319, 423), kOutside);
}

// The mirror case: pixels with no outside neighbour. They only have to differ from kOutside; no
// particular colour is asked for.
TEST_F(BackgroundOverMask, ShowsTheDeviceInsideBeyondOnePixelOfTheEdge) {
    int wrong = 0, checked = 0;
    for (int y = 0; y < bg.height(); ++y)
        for (int x = 0; x < bg.width(); ++x)
            if (around(x, y).second == 0) {
                ++checked;
                if (bg.rgb(x, y) == kOutside) ++wrong;
            }
    EXPECT_EQ(wrong, 0) << "of " << checked << " pixels well inside";
}

TEST_F(BackgroundOverMask, DrawsTheDiscBlueAndTheBannerStripPlain) {
    for (auto [x, y] : {std::pair{50, 110}, {115, 255}, {250, 110}}) { // bare disc
        const std::uint32_t disc = bg.rgb(x, y);
        // The low byte is blue and bits 16 to 23 are red, so blue must exceed red by more than 60:
        // with red at 40, a blue of 100 fails and 101 passes.
        EXPECT_GT(disc & 0xFF, ((disc >> 16) & 0xFF) + 60) << std::hex << disc << " at " << std::dec << x << ", " << y;
    }
    // One sample sets the colour for the whole strip, so the loop demands evenness without fixing
    // which colour it is.
    const std::uint32_t strip = bg.rgb(150, 320);
    for (int y = 309; y <= 340; ++y)
        for (int x = 105; x <= 286; ++x) EXPECT_EQ(bg.rgb(x, y), strip) << x << ", " << y;
    for (int y = 320; y <= 397; ++y)
        for (int x = 295; x <= 298; ++x) EXPECT_EQ(bg.rgb(x, y), 0u) << "the gauge's slot is black at " << x << ", " << y;
    for (int y = 318; y <= 331; ++y)
        for (int x = 81; x <= 101; ++x) EXPECT_EQ(bg.rgb(x, y), 0u) << "the multiplier box is black at " << x << ", " << y;
}

// One pixel wide line of the background, inclusive.
struct Line {
    // A row has y0 equal to y1 and a column has x0 equal to x1, so the same pair of loops scans
    // both.
    const char* name;
    int x0, x1, y0, y1; // px
};

TEST_F(BackgroundOverMask, TheMultiplierBoxIsBlackOnlyInsideItsRectangle) {
    // The box: x 81 to 101, y 318 to 331. A black pixel just outside it would show round the label.
    constexpr Line around[] = {
        {"the row above", 81, 101, 317, 317},
        {"the row below", 81, 101, 332, 332},
        {"the column left of it", 80, 80, 318, 331},
        {"the column right of it", 102, 102, 318, 331},
    };
    for (const Line& l : around) {
        int black = 0, firstX = -1, firstY = -1;
        for (int y = l.y0; y <= l.y1; ++y)
            for (int x = l.x0; x <= l.x1; ++x)
                if (bg.rgb(x, y) == 0u && black++ == 0) {
                    // black++ yields the count before this pixel, so only the first black pixel is
                    // recorded here while later ones still add to the count.
                    firstX = x;
                    firstY = y;
                }
        EXPECT_EQ(black, 0) << "expected no box-black pixel in " << l.name << ", got " << black << ", the first at " << firstX
                            << ", " << firstY;
    }
}

TEST_F(BackgroundOverMask, TheMultiplierLabelLiesWhollyOnTheBlackBox) {
    // The label at 81, 318, 21 × 13 keeps the background on its edge: all of that edge must be the box.
    for (const char* name : {"multiply_x2", "multiply_x5"}) {
        const auto label = skintest::load(name);
        ASSERT_TRUE(label.has_value()) << name;
        ASSERT_EQ(label->width(), 21);
        ASSERT_EQ(label->height(), 13);
        int notBlack = 0;
        for (int y = 0; y < label->height(); ++y)
            for (int x = 0; x < label->width(); ++x) {
                const bool ring = x == 0 || y == 0 || x == label->width() - 1 || y == label->height() - 1;
                // A ring pixel counts once if either picture is not black there. The label's last
                // pixel 20, 12 falls on background pixel 101, 330, one row above the box's bottom
                // row 331.
                if (ring && (bg.rgb(81 + x, 318 + y) != 0u || label->rgb(x, y) != 0u)) ++notBlack;
            }
        EXPECT_EQ(notBlack, 0) << name << ": expected its whole edge black on the box, got " << notBlack << " other pixels";
    }
}

} // namespace
