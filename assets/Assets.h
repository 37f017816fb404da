#pragma once
// The skin's pictures, embedded in the program as BMP files; assets/generate.sh makes them.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace assets {

// The BMP bytes of a picture by its name (without ".bmp"); empty when there is none.
std::span<const std::uint8_t> bmp(std::string_view name);
std::vector<std::string_view> names();

} // namespace assets
