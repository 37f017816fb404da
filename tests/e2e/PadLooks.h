#pragma once
// The game window's four pads as the screen shows them, against a grab of the idle window:
// at rest, pressed, or lit with their played look; and the pads of a turn as it plays.
#include "XSession.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace e2e {

constexpr std::array<Box, 4> PadSquares{{{126, 41, 62, 62}, {210, 132, 62, 62}, {129, 211, 62, 62}, {42, 131, 62, 62}}}; // window px

struct Colour {
    double r = 0, g = 0, b = 0;
};
std::ostream& operator<<(std::ostream& out, const Colour& c);

class Pads {
public:
    static constexpr int Core = 14;          // px, side of the square's middle that is read
    static constexpr double PaleRise = 80;   // the played look's rise of the mean green over the idle pad
    static constexpr double SameLook = 10;   // mean channels within this of the idle pad: the pad at rest

    Pads(const XSession& x, Box window); // takes the idle looks: no pad may be lit or pressed
    Colour look(int pad) const;
    const Colour& idle(int pad) const { return idle_[static_cast<std::size_t>(pad)]; }
    bool played(int pad) const;
    bool atRest(int pad) const;
    int centreX(int pad) const;
    int centreY(int pad) const;

private:
    const XSession& x_;
    Box window_;
    std::array<Colour, 4> idle_{};
};

// The pads the game plays, in order, once `tones` played looks have lit and gone out again.
// Any trouble (two pads lit at once, more tones than asked, time running out) goes to `trouble`.
std::vector<int> watchTurn(const Pads& pads, std::size_t tones, std::chrono::milliseconds timeout, std::string& trouble);

std::string show(const std::vector<int>& pads); // "0312"

} // namespace e2e
