#pragma once
// An owned grid of bytes addressed by (column, row): the working copy of a mask picture.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace shape {

class ByteGrid {
public:
    ByteGrid(int columns, int rows)
        : columns_(columns), rows_(rows), bytes_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {}

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    std::uint8_t& operator()(int x, int y) { return bytes_[at(x, y)]; }
    std::uint8_t operator()(int x, int y) const { return bytes_[at(x, y)]; }
    std::span<std::uint8_t> row(int y) { return {bytes_.data() + at(0, y), static_cast<std::size_t>(columns_)}; }

private:
    std::size_t at(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x);
    }
    int columns_; // bytes a row
    int rows_;    // rows, the top one first
    std::vector<std::uint8_t> bytes_;
};

} // namespace shape
