/*
 * Finds embedded pictures by a linear scan over the table, so the first of two entries with the
 * same name wins; the spans and names returned point at the table's data, not at copies.
 */
#include "assets/Assets.h"

namespace assets::embedded {
struct Entry {
    std::string_view name;
    std::span<const std::uint8_t> bytes;
};
extern const Entry* table;
extern const std::size_t count;
} // namespace assets::embedded

namespace assets {

std::span<const std::uint8_t> bmp(std::string_view name) {
    for (std::size_t i = 0; i < embedded::count; ++i)
        if (embedded::table[i].name == name) return embedded::table[i].bytes;
    return {};
}

std::vector<std::string_view> names() {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < embedded::count; ++i) out.push_back(embedded::table[i].name);
    return out;
}

} // namespace assets
