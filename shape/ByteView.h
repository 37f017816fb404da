#pragma once
// A non-owning two-dimensional view over stored pixel bytes: column x, stored row r.
#include <cstddef>
#include <cstdint>
#include <span>

namespace shape {

class ByteView {
public:
    ByteView(const std::uint8_t* bytes, int columns, int rows)
        : bytes_(bytes, static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)), columns_(columns), rows_(rows) {}

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    std::uint8_t operator()(int x, int r) const {
        return bytes_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x)];
    }
    std::span<const std::uint8_t> row(int r) const {
        return bytes_.subspan(static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_), static_cast<std::size_t>(columns_));
    }

private:
    std::span<const std::uint8_t> bytes_;
    int columns_; // bytes a stored row
    int rows_;    // stored rows
};

} // namespace shape
