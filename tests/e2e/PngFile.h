#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace e2e {

// Writes 0xRRGGBB pixels (rows top-down) as an uncompressed PNG, to look at after a failure.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint32_t>& rgb);

} // namespace e2e
