#pragma once
// Places of the game window's parts, in window pixels.
#include <array>

namespace gen {

struct Place {
    int x = 0, y = 0; // px, top-left corner
    int w = 0, h = 0; // px
};

namespace layout {

constexpr int kWidth = 320;  // px
constexpr int kHeight = 424; // px
constexpr int kClosedHeight = 293; // px
constexpr int kOpenHeight = 423;   // px

constexpr std::array<Place, 4> kPads{{{126, 41, 62, 62}, {210, 132, 62, 62}, {129, 211, 62, 62}, {42, 131, 62, 62}}};
constexpr Place kCentre{107, 106, 100, 104};
constexpr Place kLevel{73, 69, 40, 40};
constexpr Place kHelp{201, 67, 44, 45};
constexpr Place kOff{64, 208, 38, 33};
constexpr Place kReset{214, 207, 39, 35};
constexpr Place kCheck{20, 310, 26, 24};
constexpr Place kMultiply{81, 318, 21, 13};
constexpr Place kBanner{104, 308, 184, 34};
constexpr Place kGauge{294, 319, 6, 82};
constexpr std::array<Place, 6> kKnobs{{{242, 39, 27, 27}, {47, 39, 27, 27}, {0, 148, 27, 27},
                                       {47, 251, 27, 27}, {241, 252, 27, 27}, {288, 148, 27, 27}}};

// Drawn in the background.
constexpr Place kEasyBox{25, 318, 12, 11};
constexpr Place kMultiplyBox{81, 318, 21, 14};
constexpr Place kGaugeFrame{290, 311, 14, 96};
constexpr Place kGaugeSlot{295, 320, 4, 78};
constexpr double kCentreX = 157.0, kCentreY = 158.0; // centre button, cairo units

} // namespace layout
} // namespace gen
