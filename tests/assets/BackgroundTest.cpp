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
    bool inside(int x, int y) const { return skintest::indexAt(mask, x, y) != skintest::indexAt(mask, 0, 0); }
    // Counts of inside and outside pixels in the 3 × 3 block round x, y.
    std::pair<int, int> around(int x, int y) const {
        int in = 0, out = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= mask.width() || ny >= mask.height()) continue;
                (inside(nx, ny) ? in : out)++;
            }
        return {in, out};
    }
};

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
        EXPECT_GT(disc & 0xFF, ((disc >> 16) & 0xFF) + 60) << std::hex << disc << " at " << std::dec << x << ", " << y;
    }
    const std::uint32_t strip = bg.rgb(150, 320);
    for (int y = 309; y <= 340; ++y)
        for (int x = 105; x <= 286; ++x) EXPECT_EQ(bg.rgb(x, y), strip) << x << ", " << y;
    for (int y = 320; y <= 397; ++y)
        for (int x = 295; x <= 298; ++x) EXPECT_EQ(bg.rgb(x, y), 0u) << "the gauge's slot is black at " << x << ", " << y;
    for (int y = 318; y <= 331; ++y)
        for (int x = 81; x <= 101; ++x) EXPECT_EQ(bg.rgb(x, y), 0u) << "the multiplier box is black at " << x << ", " << y;
}

} // namespace
