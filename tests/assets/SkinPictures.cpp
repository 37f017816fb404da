/*
 * Fetches embedded BMP bytes by name and gives the tests decoded pictures, raw palette indexes and
 * palette entries. load and palette report unusable data by an empty result, which the callers
 * test before they read on. The placement table is separate from the pictures, so the tests
 * compare its sizes with the decoded ones.
 */
#include "SkinPictures.h"

#include "assets/Assets.h"

#include <cstdio>

namespace skintest {

std::optional<platform::Picture> load(const std::string& name) { return platform::Picture::fromBmp(assets::bmp(name)); }

std::uint8_t indexAt(const platform::Picture& picture, int x, int y) {
    const platform::PictureDescription d = picture.description();
    // Rows are stored bottom-up with one byte a pixel. In the 320 × 424 mask, pixel 0, 0 is at 423
    // × 320 = 135360. The caller must pass an 8-bit picture and coordinates within it.
    return d.bits[static_cast<std::size_t>(d.height - 1 - y) * static_cast<std::size_t>(d.bytesPerRow) + static_cast<std::size_t>(x)];
}

std::vector<std::uint32_t> palette(const std::string& name) {
    const auto bytes = assets::bmp(name);
    std::vector<std::uint32_t> out;
    // Too short for headers and palette: the empty result fails the callers' check for 256
    // entries.
    if (bytes.size() < 54 + 1024) return out;
    for (std::size_t i = 0; i < 256; ++i) {
        const std::size_t at = 54 + 4 * i; // B, G, R, reserved after the 40-byte header
        // Entry 7 starts at byte 54 + 28 = 82.
        out.push_back(static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 1]) << 8 | bytes[at]);
    }
    return out;
}

std::vector<Place> placedPictures() {
    std::vector<Place> out;
    const int pads[4][2] = {{126, 41}, {210, 132}, {129, 211}, {42, 131}};
    for (int i = 0; i < 4; ++i) {
        // Both looks of a pad share one corner, so they cover each other exactly.
        out.push_back({"pad_pressed_" + std::to_string(i), pads[i][0], pads[i][1], 62, 62});
        out.push_back({"pad_played_" + std::to_string(i), pads[i][0], pads[i][1], 62, 62});
    }
    out.push_back({"centre_lit", 107, 106, 100, 104});
    for (int k = 0; k <= 10; ++k) {
        char name[16];
        // Two digits give level_00 to level_10, 8 characters and the terminator.
        std::snprintf(name, sizeof name, "level_%02d", k);
        out.push_back({name, 73, 69, 40, 40});
    }
    for (const char* b : {"banner_ready", "banner_over", "banner_win"}) out.push_back({b, 104, 308, 184, 34});
    out.push_back({"off_up", 64, 208, 38, 33});
    out.push_back({"off_down", 64, 208, 38, 33});
    out.push_back({"reset_up", 214, 207, 39, 35});
    out.push_back({"reset_down", 214, 207, 39, 35});
    out.push_back({"check_empty", 20, 310, 26, 24});
    out.push_back({"check_ticked", 20, 310, 26, 24});
    out.push_back({"multiply_x2", 81, 318, 21, 13});
    out.push_back({"multiply_x5", 81, 318, 21, 13});
    for (const char* h : {"help_normal", "help_pressed", "help_hover"}) out.push_back({h, 201, 67, 44, 45});
    const int knobs[6][2] = {{242, 39}, {47, 39}, {0, 148}, {47, 251}, {241, 252}, {288, 148}};
    for (int i = 0; i < 6; ++i) out.push_back({"knob_" + std::to_string(i), knobs[i][0], knobs[i][1], 27, 27});
    return out;
}

} // namespace skintest
