#pragma once
// What one paint of the game window showed, with the game state at that moment.
#include <cstddef>
#include <cstdint>

namespace gametest {

struct Frame {
    std::uint64_t at = 0;     // ms, virtual time of the paint
    unsigned lit = 0;         // bit i: pic1(i) shown; bit 8: Image1
    bool ready = false;       // GameReady shown
    bool over = false;        // GameOver shown
    bool win = false;         // YouWin shown
    int level = -1;           // the level ball Level shows, -1 for none of them
    float barTop = 0;         // px
    float barHeight = 0;      // px
    int height = 0;           // px, the window's
    std::int16_t playing = 0;
    std::int16_t busy = 0;
    std::int16_t pressIndex = 0;
    std::int16_t turnLast = 0;
    std::int16_t target = 0;
    std::size_t cues = 0;     // sound cues started before this paint

    static constexpr unsigned centre = 1u << 8;
    static constexpr unsigned played = 0xF0u;  // pic1(4) to pic1(7)
    static constexpr unsigned pressed = 0x0Fu; // pic1(0) to pic1(3)
};

} // namespace gametest
