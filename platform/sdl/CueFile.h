#pragma once
// A cue's file read whole into memory, with its size known first. Only a regular file of at most
// maxBytes whose WAV format a cue can have is read; anything else (a FIFO, a device, a directory,
// a huge or absurd file) counts as broken and gives nothing. The file is opened without blocking.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

class CueFile {
public:
    static constexpr std::size_t maxBytes = std::size_t{16} << 20; // bytes

    static std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& file);
};

} // namespace platform
