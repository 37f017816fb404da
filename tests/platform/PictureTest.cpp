/*
 * Builds BMP files in memory, parses them with Picture::fromBmp and checks two views of the
 * result: rgb, which counts rows from the top, and description, whose bits hold the rows bottom-up
 * with their padding.
 */
#include "platform/Picture.h"

#include "tests/support/BmpWriter.h"

#include <gtest/gtest.h>

using platform::Picture;

TEST(Picture, EightBitNarrowPictureKeepsItsStoredPadding) {
    // 5 pixels wide: each stored row is padded to 8 bytes; rows are stored bottom-up.
    std::vector<std::uint8_t> idx = {1, 2, 3, 4, 5,
                                     6, 7, 8, 9, 10};
    auto bmp = testsupport::bmp8(5, 2, idx, {0x000000, 0xFF0000, 0x00FF00});
    auto pic = Picture::fromBmp(bmp);
    ASSERT_TRUE(pic);
    auto d = pic->description();
    EXPECT_EQ(d.height, 2);
    EXPECT_EQ(d.width, 5);
    EXPECT_EQ(d.bytesPerRow, 8);
    EXPECT_EQ(d.bitsPerPixel, 8);
    ASSERT_NE(d.bits, nullptr);
    EXPECT_EQ(d.bits[0], 6) << "the first stored row is the picture's bottom row";
    // Row 0 of the picture is the second stored row, so it starts 8 bytes in, not 5.
    EXPECT_EQ(d.bits[8], 1);
    EXPECT_EQ(d.bits[5], 0) << "padding bytes are stored as the file gives them";
    // Index 1 picks the palette's second entry, index 2 its third.
    EXPECT_EQ(pic->rgb(0, 0), 0xFF0000u);
    EXPECT_EQ(pic->rgb(1, 0), 0x00FF00u);
}

TEST(Picture, TwentyFourBitsAndTopDownFiles) {
    platform::Image img(3, 2);
    img.at(0, 0) = 0xFF112233;
    img.at(2, 1) = 0xFFABCDEF;
    auto bmp = testsupport::bmp24(img);
    auto pic = Picture::fromBmp(bmp);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->bitsPerPixel(), 24);
    // 3 pixels of 3 bytes are 9, rounded up to a multiple of 4.
    EXPECT_EQ(pic->description().bytesPerRow, 12);
    EXPECT_EQ(pic->rgb(0, 0), 0x112233u);
    EXPECT_EQ(pic->rgb(2, 1), 0xABCDEFu);

    auto topDown = testsupport::bmp24(img, /*topDown=*/true);
    auto pic2 = Picture::fromBmp(topDown);
    ASSERT_TRUE(pic2);
    EXPECT_EQ(pic2->rgb(2, 1), 0xABCDEFu);
    // Pixel (2, 1) is in the bottom row, stored first, at byte 6; its blue byte EF leads.
    EXPECT_EQ(pic2->description().bits[0 + 2 * 3 + 0], 0xEF) << "stored bottom-up like any other";
}

TEST(Picture, BrokenDataGivesNoPicture) {
    std::vector<std::uint8_t> idx(16, 1);
    auto good = testsupport::bmp8(4, 4, idx, {0, 0xFFFFFF});
    // The last cut lacks just one byte.
    for (std::size_t cut : {std::size_t(0), std::size_t(10), std::size_t(60), good.size() - 1}) {
        std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(cut));
        EXPECT_FALSE(Picture::fromBmp(truncated)) << "cut at " << cut;
    }
    auto wrongDepth = good;
    // Byte 28 is the low byte of the bit count in a BMP header.
    wrongDepth[28] = 16;
    EXPECT_FALSE(Picture::fromBmp(wrongDepth));
    Picture none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.description().bitsPerPixel, 0);
    EXPECT_EQ(none.description().bits, nullptr);
}
