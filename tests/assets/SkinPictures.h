#pragma once
// The embedded skin pictures as the tests read them, and their places.
#include "platform/Picture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skintest {

struct Place {
    std::string name;
    int x = 0, y = 0; // px, top-left corner in the window
    int w = 0, h = 0; // px
};

std::optional<platform::Picture> load(const std::string& name);
// The stored palette index of an 8-bit picture's pixel (top-down coordinates).
std::uint8_t indexAt(const platform::Picture& picture, int x, int y);
// The 256 palette entries of an embedded 8-bit BMP, 0xRRGGBB, read from its bytes.
std::vector<std::uint32_t> palette(const std::string& name);

// Pictures that lie over the background at a fixed place.
std::vector<Place> placedPictures();

} // namespace skintest
