/*
 * Judges each pad from the mean colour of a small square in its middle, compared with the mean
 * taken when the Pads object was made. watchTurn polls those judgements and turns each change from
 * dark to lit into one entry of the played sequence. All of it depends on the window staying where
 * it was, since the screen position is fixed at construction.
 */
#include "PadLooks.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <thread>

namespace e2e {

std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << "rgb(" << std::lround(c.r) << "," << std::lround(c.g) << "," << std::lround(c.b) << ")";
}

namespace {

Colour mean(const std::vector<std::uint32_t>& pixels) {
    Colour c;
    for (std::uint32_t p : pixels) {
        c.r += (p >> 16) & 0xFF;
        c.g += (p >> 8) & 0xFF;
        c.b += p & 0xFF;
    }
    // An empty grab gives black instead of a division by zero.
    const double n = pixels.empty() ? 1.0 : static_cast<double>(pixels.size());
    return {c.r / n, c.g / n, c.b / n};
}

double distance(const Colour& a, const Colour& b) {
    // The largest difference in a single channel: 100,100,100 against 104,88,100 gives 12, too far
    // apart for SameLook.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

} // namespace

Pads::Pads(const XSession& x, Box window) : x_(x), window_(window) {
    for (std::size_t i = 0; i < idle_.size(); ++i) idle_[i] = look(static_cast<int>(i));
}

Colour Pads::look(int pad) const {
    const Box& s = PadSquares[static_cast<std::size_t>(pad)];
    // Centres the core in the square: (62 - 14) / 2 = 24, so pad 0 is read from window pixel
    // 150,65.
    return mean(x_.grab({window_.x + s.x + (s.width - Core) / 2, window_.y + s.y + (s.height - Core) / 2, Core, Core}));
}

// With an idle green of 60 the mean must exceed 140.
bool Pads::played(int pad) const { return look(pad).g > idle(pad).g + PaleRise; }
bool Pads::atRest(int pad) const { return distance(look(pad), idle(pad)) <= SameLook; }
int Pads::centreX(int pad) const { return window_.x + PadSquares[static_cast<std::size_t>(pad)].x + 31; }
int Pads::centreY(int pad) const { return window_.y + PadSquares[static_cast<std::size_t>(pad)].y + 31; }

std::vector<int> watchTurn(const Pads& pads, std::size_t tones, std::chrono::milliseconds timeout, std::string& trouble) {
    std::vector<int> seen;
    std::array<bool, 4> was{};
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        std::array<bool, 4> lit{};
        int litCount = 0;
        for (int p = 0; p < 4; ++p) {
            lit[static_cast<std::size_t>(p)] = pads.played(p);
            litCount += lit[static_cast<std::size_t>(p)] ? 1 : 0;
        }
        if (litCount > 1) {
            trouble = "two pads lit at once";
            return seen;
        }
        // A pad lit over several polls counts once; the same pad again needs a poll that saw it
        // dark in between.
        for (int p = 0; p < 4; ++p)
            if (lit[static_cast<std::size_t>(p)] && !was[static_cast<std::size_t>(p)]) seen.push_back(p);
        was = lit;
        if (seen.size() > tones) {
            trouble = "more tones than the turn has";
            return seen;
        }
        // Waits for the last tone to go out as well. `trouble` is not touched on this path, so the
        // caller must pass it in empty.
        if (seen.size() == tones && litCount == 0) return seen;
        std::this_thread::sleep_for(2ms);
    }
    trouble = "time ran out";
    return seen;
}

std::string show(const std::vector<int>& pads) {
    std::ostringstream out;
    for (int p : pads) out << p;
    return out.str();
}

} // namespace e2e
