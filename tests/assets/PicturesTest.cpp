// Every skin picture: its size and depth, its fit to the background, and the looks that the code relies on.
#include "SkinPictures.h"

#include "assets/Assets.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using skintest::load;

// The expected format of one picture; name is the embedded name without .bmp.
struct Format {
    std::string name;
    int width, height, bits;
};

// The table behind the size, header and stray-picture tests. A newly embedded picture needs an
// entry here, or NoStrayPictureIsEmbedded fails.
std::vector<Format> formats() {
    std::vector<Format> out = {
        {"mask", 320, 424, 8},         {"background", 320, 424, 24}, {"centre_lit", 100, 104, 24},
        {"banner_ready", 184, 34, 24}, {"banner_over", 184, 34, 24}, {"banner_win", 184, 34, 24},
        {"off_up", 38, 33, 24},        {"off_down", 38, 33, 24},     {"reset_up", 39, 35, 24},
        {"reset_down", 39, 35, 24},    {"check_empty", 26, 24, 24},  {"check_ticked", 26, 24, 24},
        {"multiply_x2", 21, 13, 24},   {"multiply_x5", 21, 13, 24},  {"help_normal", 44, 45, 24},
        {"help_pressed", 44, 45, 24},  {"help_hover", 44, 45, 24},   {"gauge_bar", 6, 82, 24},
        {"icon", 64, 64, 24},          {"icon_mask", 64, 64, 8},     {"logo", 240, 231, 8},
    };
    for (int i = 0; i < 4; ++i) {
        out.push_back({"pad_pressed_" + std::to_string(i), 62, 62, 24});
        out.push_back({"pad_played_" + std::to_string(i), 62, 62, 24});
    }
    // The prefix supplies the leading zero up to 9, giving level_00 to level_09 and then level_10.
    for (int k = 0; k <= 10; ++k) out.push_back({(k < 10 ? "level_0" : "level_") + std::to_string(k), 40, 40, 24});
    for (int i = 0; i < 6; ++i) out.push_back({"knob_" + std::to_string(i), 27, 27, 24});
    return out;
}

TEST(SkinPictures, EachHasItsSizeAndDepth) {
    for (const Format& f : formats()) {
        SCOPED_TRACE(f.name);
        const auto p = load(f.name);
        // An ASSERT leaves the whole test, so the pictures after the first missing one are not
        // looked at.
        ASSERT_TRUE(p.has_value()) << f.name << ".bmp is missing or does not decode";
        EXPECT_EQ(p->width(), f.width);
        EXPECT_EQ(p->height(), f.height);
        EXPECT_EQ(p->bitsPerPixel(), f.bits);
    }
}

TEST(SkinPictures, AreUncompressedBottomUpBmpsWithTheShortInfoHeader) {
    for (const Format& f : formats()) {
        SCOPED_TRACE(f.name);
        const auto b = assets::bmp(f.name);
        ASSERT_GE(b.size(), 54u);
        auto le32 = [&](std::size_t at) {
            return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
        };
        EXPECT_EQ(le32(14), 40);
        EXPECT_EQ(le32(22), f.height) << "a positive height stores the rows bottom-up";
        EXPECT_EQ(le32(30), 0);
        // Rows are padded to a multiple of 4 bytes: 21 pixels of 24 bits are 504 bits, (504 + 31)
        // / 32 is 16, so a row takes 64 bytes for 63 bytes of colour.
        const std::int32_t rowBytes = ((f.width * f.bits + 31) / 32) * 4;
        // The field at 10 is the offset of the pixel data, so the file must end exactly with its
        // last row.
        EXPECT_EQ(static_cast<std::int32_t>(b.size()) - le32(10), rowBytes * f.height);
        if (f.bits == 8) {
            // 256 entries of 4 bytes are 1024 bytes, placed straight after the 54 header bytes.
            EXPECT_EQ(le32(10), 54 + 1024) << "a 256-entry palette";
        }
    }
}

TEST(SkinPictures, NoStrayPictureIsEmbedded) {
    std::set<std::string> expected;
    for (const Format& f : formats()) expected.insert(f.name);
    // This looks only for names that the table lacks; a listed picture that is not embedded fails
    // in EachHasItsSizeAndDepth.
    for (std::string_view n : assets::names()) EXPECT_TRUE(expected.count(std::string(n))) << n;
}

// Holds the background; the tests compare pixel x, y of a placed picture with background pixel
// place.x + x, place.y + y.
struct OverTheBackground : ::testing::Test {
    platform::Picture bg;
    void SetUp() override {
        auto p = load("background");
        ASSERT_TRUE(p.has_value());
        bg = *p;
    }
};

TEST_F(OverTheBackground, EachPlacedPictureKeepsTheBackgroundOnItsOuterRing) {
    for (const skintest::Place& place : skintest::placedPictures()) {
        SCOPED_TRACE(place.name);
        const auto p = load(place.name);
        ASSERT_TRUE(p.has_value());
        // The sizes must match before the loops run, because the loops take their limits from
        // place and not from the picture.
        ASSERT_EQ(p->width(), place.w);
        ASSERT_EQ(p->height(), place.h);
        int differing = 0;
        for (int y = 0; y < place.h; ++y)
            for (int x = 0; x < place.w; ++x) {
                // The ring is one pixel wide: for a 38 × 33 picture it has 2 × 38 + 2 × 31 = 138
                // pixels. Matching pixels there leave no visible seam where the picture meets the
                // background.
                const bool ring = x == 0 || y == 0 || x == place.w - 1 || y == place.h - 1;
                if (ring && p->rgb(x, y) != bg.rgb(place.x + x, place.y + y)) ++differing;
            }
        EXPECT_EQ(differing, 0) << "ring pixels that differ from the background";
    }
}

TEST_F(OverTheBackground, KnobsAreTheBackgroundsOwnPixels) {
    for (const skintest::Place& place : skintest::placedPictures()) {
        // rfind with position 0 can only match at the start, so this is a prefix test.
        if (place.name.rfind("knob_", 0) != 0) continue;
        SCOPED_TRACE(place.name);
        const auto p = load(place.name);
        ASSERT_TRUE(p.has_value());
        int differing = 0;
        for (int y = 0; y < place.h; ++y)
            for (int x = 0; x < place.w; ++x) differing += p->rgb(x, y) != bg.rgb(place.x + x, place.y + y);
        // Each comparison adds 0 or 1, and a single differing pixel fails the knob.
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(OverTheBackground, LitAndPressedLooksChangeTheirPicture) {
    // A state picture that only repeats the background would show no change at all.
    for (const skintest::Place& place : skintest::placedPictures()) {
        // Knobs and the empty box equal the background by design, as the tests beside this one
        // demand, so they would fail here.
        if (place.name.rfind("knob_", 0) == 0 || place.name == "check_empty") continue;
        SCOPED_TRACE(place.name);
        const auto p = load(place.name);
        ASSERT_TRUE(p.has_value());
        int differing = 0;
        for (int y = 0; y < place.h; ++y)
            for (int x = 0; x < place.w; ++x) differing += p->rgb(x, y) != bg.rgb(place.x + x, place.y + y);
        // More than a twentieth must differ: 38 × 33 is 1254, divided by 20 gives 62, so at least
        // 63 pixels.
        EXPECT_GT(differing, place.w * place.h / 20) << "too few pixels differ from the background";
    }
}

TEST_F(OverTheBackground, EmptyEasyBoxIsTheDrawnBoxAndTheTickedOneDiffersInsideTheBox) {
    const auto empty = load("check_empty"), ticked = load("check_ticked");
    ASSERT_TRUE(empty && ticked);
    int insideBox = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 26; ++x) {
            EXPECT_EQ(empty->rgb(x, y), bg.rgb(20 + x, 310 + y));
            // The box in window coordinates, 12 × 11 pixels; within the picture it covers columns
            // 5 to 16 and rows 8 to 18.
            const bool box = x + 20 >= 25 && x + 20 <= 36 && y + 310 >= 318 && y + 310 <= 328;
            if (box && ticked->rgb(x, y) != empty->rgb(x, y)) ++insideBox;
        }
    EXPECT_GT(insideBox, 12) << "the tick is drawn inside the white box";
    // The shifts pick blue, green and red in turn, and each must reach 224.
    for (std::uint32_t shift : {0u, 8u, 16u}) EXPECT_GE((bg.rgb(30, 323) >> shift) & 0xFF, 0xE0u) << "the box is white";
}

// Gauge bar rows, as the gauge shows its top rows for a short bar.
struct GaugeBar : ::testing::Test {
    platform::Picture bar;
    void SetUp() override {
        auto p = load("gauge_bar");
        ASSERT_TRUE(p.has_value());
        bar = *p;
        ASSERT_EQ(bar.width(), 6);
        ASSERT_EQ(bar.height(), 82);
    }
    // True when all six pixels of the two rows match; the first difference ends the search.
    bool sameRow(int a, int b) const {
        for (int x = 0; x < 6; ++x)
            if (bar.rgb(x, a) != bar.rgb(x, b)) return false;
        return true;
    }
    // Blue must lead both red and green by more than 40, so a grey never passes however bright it
    // is.
    static bool blue(std::uint32_t c) { return (c & 0xFF) > ((c >> 16) & 0xFF) + 40 && (c & 0xFF) > ((c >> 8) & 0xFF) + 40; }
    static bool yellow(std::uint32_t c) { return ((c >> 16) & 0xFF) > 180 && ((c >> 8) & 0xFF) > 120 && (c & 0xFF) < 160; }
};

TEST_F(GaugeBar, BodyRows3To77AreUniform) {
    // Each row is compared with row 3, which makes rows 3 to 77 equal to one another.
    for (int y = 4; y <= 77; ++y) EXPECT_TRUE(sameRow(3, y)) << "row " << y;
    for (int x = 1; x <= 4; ++x) EXPECT_TRUE(yellow(bar.rgb(x, 40))) << std::hex << bar.rgb(x, 40);
    EXPECT_TRUE(blue(bar.rgb(0, 40)));
    EXPECT_TRUE(blue(bar.rgb(5, 40)));
}

TEST_F(GaugeBar, EndRowsAreShaded) {
    // These 3 top and 4 bottom rows with the 75 body rows make up the bar's 82.
    for (int y : {0, 1, 2, 78, 79, 80, 81}) EXPECT_FALSE(sameRow(3, y)) << "row " << y << " looks like the body";
}

TEST_F(GaugeBar, TopRowIsNavyAndTheTwoBottomRowsBlue) {
    for (int x = 0; x < 6; ++x) {
        const std::uint32_t top = bar.rgb(x, 0);
        EXPECT_TRUE(blue(top)) << std::hex << top;
        // blue only compares channels, so the darkness needs its own limit: the blue channel stays
        // below 160.
        EXPECT_LT(top & 0xFF, 0xA0u) << "navy is dark";
        EXPECT_TRUE(blue(bar.rgb(x, 80)));
        EXPECT_TRUE(blue(bar.rgb(x, 81)));
    }
}

TEST(IconMask, IsOpaqueOverTheDeviceOnly) {
    const auto mask = load("icon_mask");
    ASSERT_TRUE(mask.has_value());
    std::set<int> used;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) used.insert(skintest::indexAt(*mask, x, y));
    // Set equality asks for both: no other index may occur, and 0 and 1 must each occur at least
    // once.
    EXPECT_EQ(used, (std::set<int>{0, 1}));
    const auto pal = skintest::palette("icon_mask");
    ASSERT_EQ(pal.size(), 256u);
    EXPECT_EQ(pal[0], 0x000000u);
    EXPECT_EQ(pal[1], 0xFFFFFFu);
    EXPECT_EQ(skintest::indexAt(*mask, 32, 32), 1) << "the centre is opaque";
    // The four corner pixels must be transparent, index 0.
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_EQ(skintest::indexAt(*mask, x, y), 0);
}

struct Logo : ::testing::Test {
    platform::Picture logo;
    void SetUp() override {
        auto p = load("logo");
        ASSERT_TRUE(p.has_value());
        logo = *p;
    }
};

TEST_F(Logo, KeepsThePlainGroundBelowTheLogoExceptForLoading) {
    // The pixel at the status label's top-left corner, 8, 204, serves as the ground colour in all
    // three logo tests.
    const std::uint32_t ground = logo.rgb(8, 204);
    int outside = 0;
    for (int y = 162; y < 231; ++y)
        for (int x = 0; x < 240; ++x) {
            // The rectangle reserved for the drawn text, both ends included; only its pixels may
            // leave the ground colour.
            const bool loading = x >= 12 && x <= 93 && y >= 183 && y <= 201;
            if (!loading && logo.rgb(x, y) != ground) ++outside;
        }
    EXPECT_EQ(outside, 0) << "pixels off the ground outside the \"Loading...\" text";
    // The limit is on the sum of the channels: 49 each gives 147 and passes, 50 each gives 150 and
    // fails.
    EXPECT_LT((ground >> 16) + ((ground >> 8) & 0xFF) + (ground & 0xFF), 150u) << "the ground is dark";
}

TEST_F(Logo, DrawsLoadingInLightGreyWithinItsBox) {
    std::map<std::uint32_t, int> colours;
    int minX = 240, maxX = -1, minY = 231, maxY = -1;
    const std::uint32_t ground = logo.rgb(8, 204);
    for (int y = 162; y < 231; ++y)
        for (int x = 0; x < 240; ++x)
            if (logo.rgb(x, y) != ground) {
                ++colours[logo.rgb(x, y)];
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    // With no coloured pixel, max_element would return end(), which must not be dereferenced
    // below.
    ASSERT_FALSE(colours.empty());
    // Compares the counts, not the colours, to find the most frequent one.
    auto most = std::max_element(colours.begin(), colours.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(most->first, 0x8C919Fu) << "mostly RGB 140, 145, 159";
    EXPECT_GE(minX, 12);
    EXPECT_LE(maxX, 93);
    EXPECT_GE(minY, 183);
    EXPECT_LE(maxY, 201);
    // Together with the limits above, this pins the text's left edge to columns 12 to 14 and its
    // right edge to 91 to 93.
    EXPECT_LE(minX, 14);
    EXPECT_GE(maxX, 91);
}

TEST_F(Logo, HasTheLogoAboveRow162) {
    const std::uint32_t ground = logo.rgb(8, 204);
    std::set<std::uint32_t> colours;
    for (int y = 0; y <= 161; ++y)
        for (int x = 0; x < 240; ++x) colours.insert(logo.rgb(x, y));
    // The ground does not count, so at least 101 other colours must remain.
    colours.erase(ground);
    EXPECT_GT(colours.size(), 100u) << "a drawn logo, not a flat field";
}

} // namespace
