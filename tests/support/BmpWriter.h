#pragma once
// Small BMP files for test fixtures.
#include "platform/Image.h"

#include <cstdint>
#include <vector>

namespace testsupport {

// An 8-bit BMP from top-down palette indexes.
std::vector<std::uint8_t> bmp8(int width, int height, const std::vector<std::uint8_t>& topDown,
                               const std::vector<std::uint32_t>& paletteRgb);
std::vector<std::uint8_t> bmp24(const platform::Image& image, bool topDown = false);

} // namespace testsupport
