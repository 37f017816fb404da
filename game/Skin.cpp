/*
 * Turns the embedded bitmaps into one Skin value. Skin::load builds each asset name and fetches it
 * through embeddedPicture, which yields an empty picture on failure, so loading goes on when an
 * asset is absent. The icon comes last, because its transparency is worked out from two loaded
 * pictures.
 */
#include "game/Skin.h"

#include "assets/Assets.h"

#include <string>

namespace game {

platform::Picture embeddedPicture(std::string_view name) {
    auto p = platform::Picture::fromBmp(assets::bmp(name));
    return p ? *p : platform::Picture();
}

Skin Skin::load() {
    Skin s;
    auto pic = [](const std::string& name) { return embeddedPicture(name); };
    s.mask = pic("mask");
    s.imgFondo = pic("background");
    // Names carry two digits: 9 gives level_09 and 10 gives level_10.
    for (int k = 0; k <= 10; ++k) s.Nivel1[static_cast<std::size_t>(k)] = pic((k < 10 ? "level_0" : "level_") + std::to_string(k));
    s.imgCheck = {pic("check_empty"), pic("check_ticked")};
    s.imgMultiply = {pic("multiply_x2"), pic("multiply_x5")};
    s.imgOff = {pic("off_up"), pic("off_down")};
    s.imgReset = {pic("reset_up"), pic("reset_down")};
    s.imgHN = pic("help_normal");
    s.imgHP = pic("help_pressed");
    s.ImgHL = pic("help_hover");
    for (int i = 0; i < 4; ++i) {
        s.pads[static_cast<std::size_t>(i)] = pic("pad_pressed_" + std::to_string(i));
        // PlayTone relies on this offset of 4 between a pad's pressed and played looks.
        s.pads[static_cast<std::size_t>(i + 4)] = pic("pad_played_" + std::to_string(i));
    }
    s.centreLit = pic("centre_lit");
    s.bannerReady = pic("banner_ready");
    s.bannerOver = pic("banner_over");
    s.bannerWin = pic("banner_win");
    s.gaugeBar = pic("gauge_bar");
    for (int i = 0; i < 6; ++i) s.knobs[static_cast<std::size_t>(i)] = pic("knob_" + std::to_string(i));

    platform::Picture icon = pic("icon"), iconMask = pic("icon_mask");
    if (!icon.empty()) {
        s.icon = icon.image();
        // The mask is read at the icon's coordinates, so the sizes must match; otherwise the icon
        // keeps its alpha. A black mask pixel turns 0xFF123456 into 0x00123456.
        if (iconMask.width() == icon.width() && iconMask.height() == icon.height())
            for (int y = 0; y < icon.height(); ++y)
                for (int x = 0; x < icon.width(); ++x)
                    if (iconMask.rgb(x, y) == 0) s.icon.at(x, y) &= 0x00FFFFFFu;
    }
    return s;
}

} // namespace game
