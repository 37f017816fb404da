#pragma once
// The name of a pad's tone file: the pad index as one digit, then "c.wav".
#include <cstdint>
#include <string>

namespace game {

inline std::string toneFile(std::int16_t pad) {
    return std::string(1, static_cast<char>('0' + pad)) + "c.wav";
}

} // namespace game
