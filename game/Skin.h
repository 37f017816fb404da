#pragma once
// The game window's pictures: the mask, the background and every picture store.
#include "platform/Image.h"
#include "platform/Picture.h"

#include <array>
#include <string_view>

namespace game {

// A picture embedded in the program by its asset name; an empty picture when it is missing.
platform::Picture embeddedPicture(std::string_view name);

struct Skin {
    platform::Picture mask;                  // the window's stored picture, 8 bits a pixel
    platform::Picture imgFondo;              // the background
    std::array<platform::Picture, 11> Nivel1;// level balls "00" to "10"
    std::array<platform::Picture, 2> imgCheck;    // 0 empty, 1 ticked
    std::array<platform::Picture, 2> imgMultiply; // 0 "x2", 1 "x5"
    std::array<platform::Picture, 2> imgOff;      // 0 up, 1 down
    std::array<platform::Picture, 2> imgReset;    // 0 up, 1 down
    platform::Picture imgHN, imgHP, ImgHL;        // help normal, pressed, hover
    std::array<platform::Picture, 8> pads;        // 0-3 pressed looks, 4-7 played looks
    platform::Picture centreLit;
    platform::Picture bannerReady, bannerOver, bannerWin;
    platform::Picture gaugeBar;
    std::array<platform::Picture, 6> knobs;
    platform::Image icon; // 64 × 64, alpha 0 where the mask says transparent

    static Skin load();
};

} // namespace game
