/*
 * Checks rendered text by its pixels and sizes, using whatever font the system gives for "Sans".
 * Each test asks a renderer for an image, which comes back empty-handed only when no font is
 * found. The checks compare proportions and ranges and no exact glyphs, so they hold for different
 * fonts. The last test swaps the process-wide font configuration and has to restore it.
 */
#include "platform/sdl/TtfTextRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <fstream>

namespace platform {
namespace {

// Sums the alpha, the top byte of each pixel, so the amount of text can be compared whatever its
// colour.
std::uint64_t ink(const Image& img) {
    std::uint64_t sum = 0;
    for (std::uint32_t p : img.pixels) sum += p >> 24;
    return sum;
}

TEST(TtfTextRenderer, DrawsAntialiasedCoverageInTheColour) {
    TtfTextRenderer text;
    const std::optional<Image> img = text.render("Initialize Surface Capture", Font{"Sans", 9, false}, 0x123456);
    ASSERT_TRUE(img) << "no font found";
    EXPECT_GT(img->width, 100);
    EXPECT_GT(img->height, 8);
    bool solid = false, partial = false, clear = false;
    for (std::uint32_t p : img->pixels) {
        // Even clear pixels carry the text's colour: coverage goes into the alpha alone and the
        // colour is not multiplied by it.
        EXPECT_EQ(p & 0xFFFFFFu, 0x123456u) << std::hex << p;
        const std::uint32_t a = p >> 24;
        solid |= a >= 240;
        partial |= a > 0 && a < 200;
        clear |= a == 0;
        // One wrong pixel is enough; without this a wrong colour would be reported for every
        // pixel.
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_TRUE(solid);
    EXPECT_TRUE(partial) << "not antialiased";
    EXPECT_TRUE(clear);
}

TEST(TtfTextRenderer, PointsAreAt96Dpi) {
    TtfTextRenderer text;
    const auto small = text.render("Hg", Font{"Sans", 9, false}, 0);
    const auto large = text.render("Hg", Font{"Sans", 18, false}, 0);
    ASSERT_TRUE(small && large);
    // A 9 pt line at 96 dpi is 12 px of em; the font's line height is somewhat more.
    EXPECT_GE(small->height, 12);
    EXPECT_LE(small->height, 20);
    // Twice the points should give twice the height; the tolerance takes up rounding to whole
    // pixels.
    EXPECT_NEAR(static_cast<double>(large->height) / small->height, 2.0, 0.25);
}

TEST(TtfTextRenderer, BoldCarriesMoreInk) {
    TtfTextRenderer text;
    const auto regular = text.render("Loading...", Font{"Sans", 10, false}, 0);
    const auto bold = text.render("Loading...", Font{"Sans", 10, true}, 0);
    ASSERT_TRUE(regular && bold);
    // Bold must have over 10 % more ink, so a tiny difference does not pass.
    EXPECT_GT(ink(*bold), ink(*regular) * 11 / 10);
}

TEST(TtfTextRenderer, KeepsEachOpenedFont) {
    TtfTextRenderer text;
    text.render("a", Font{"Sans", 9, false}, 0);
    text.render("b", Font{"Sans", 9, false}, 0);
    EXPECT_EQ(text.openFonts(), 1u);
    text.render("c", Font{"Sans", 9, true}, 0);
    text.render("d", Font{"Sans", 12, false}, 0);
    // The text does not count, only the font: regular 9, bold 9 and regular 12 make three.
    EXPECT_EQ(text.openFonts(), 3u);
}

TEST(TtfTextRenderer, EmptyTextIsNoInkButNotAMissingFont) {
    TtfTextRenderer text;
    const auto img = text.render("", Font{}, 0);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 0);
}

TEST(TtfTextRenderer, WithoutAnyFontNothingIsDrawn) {
    // The process id keeps test runs at the same time from sharing the file.
    const auto conf = std::filesystem::temp_directory_path() / ("melodrix-nofonts-" + std::to_string(getpid()) + ".conf");
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig></fontconfig>\n";
    const char* before = std::getenv("FONTCONFIG_FILE");
    // Copied, since setenv may invalidate the pointer from getenv.
    const std::string saved = before ? before : "";
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    {
        // Created after the variable is set and destroyed before it is restored, so it sees only
        // the configuration without fonts.
        TtfTextRenderer text;
        EXPECT_FALSE(text.render("Release Surface Capture", Font{}, 0));
    }
    // A variable that was unset is removed again, as an empty value is not the same as none.
    if (before) {
        setenv("FONTCONFIG_FILE", saved.c_str(), 1);
    } else {
        unsetenv("FONTCONFIG_FILE");
    }
    std::filesystem::remove(conf);
    TtfTextRenderer again;
    EXPECT_TRUE(again.render("x", Font{}, 0)) << "fonts are back";
}

} // namespace
} // namespace platform
