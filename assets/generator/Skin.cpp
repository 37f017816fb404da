/*
 * Builds the skin's pictures in the constructor and writes them out, with the mask, icon, logo and
 * previews, in write(). The background comes first because the state pictures and the controls are
 * constructed from it, and a background that fails its edge check stops everything before they are
 * made. The names given here are both the file names and the keys by which Previews finds its
 * pictures, so a change has to be made in both places.
 */
#include "Skin.h"

#include "Controls.h"
#include "IconPicture.h"
#include "LogoPicture.h"
#include "MaskStats.h"
#include "Quantizer.h"
#include "StatePictures.h"

#include <cstdio>
#include <stdexcept>

namespace gen {

// outline_ is built from shape_, so shape_ must stay declared before it: members are initialised
// in the order of their declaration.
Skin::Skin() : shape_(MaskShape::chosen()), outline_(shape_) {
    // A std::map does not move its elements, so this reference stays valid while the other
    // pictures are added.
    const Canvas& bg = pictures_.emplace("background", outline_.paint()).first->second;
    const int faults = outline_.edgeRuleFaults(bg);
    // Throwing here means that no Skin exists and write() cannot run with a faulty background.
    if (faults != 0) throw std::runtime_error("background breaks the edge rule at " + std::to_string(faults) + " px");

    const StatePictures state(bg);
    for (int i = 0; i < 4; ++i) {
        pictures_.emplace("pad_pressed_" + std::to_string(i), state.pad(i, PadLook::Pressed));
        pictures_.emplace("pad_played_" + std::to_string(i), state.pad(i, PadLook::Played));
    }
    pictures_.emplace("centre_lit", state.centreLit());
    for (int i = 0; i < 6; ++i) pictures_.emplace("knob_" + std::to_string(i), state.knob(i));

    const Controls controls(bg);
    for (int k = 0; k <= 10; ++k) {
        char name[16];
        // Two digits give level_00 to level_10, eight characters and the terminator, which fit the
        // 16 bytes.
        std::snprintf(name, sizeof name, "level_%02d", k);
        pictures_.emplace(name, controls.levelBall(k));
    }
    pictures_.emplace("banner_ready", controls.banner(BannerKind::Ready));
    pictures_.emplace("banner_over", controls.banner(BannerKind::Over));
    pictures_.emplace("banner_win", controls.banner(BannerKind::Win));
    pictures_.emplace("off_up", controls.offButton(false));
    pictures_.emplace("off_down", controls.offButton(true));
    pictures_.emplace("reset_up", controls.resetButton(false));
    pictures_.emplace("reset_down", controls.resetButton(true));
    pictures_.emplace("check_empty", controls.check(false));
    pictures_.emplace("check_ticked", controls.check(true));
    pictures_.emplace("multiply_x2", controls.multiplier(2));
    pictures_.emplace("multiply_x5", controls.multiplier(5));
    pictures_.emplace("help_normal", controls.help(HelpLook::Normal));
    pictures_.emplace("help_pressed", controls.help(HelpLook::Pressed));
    pictures_.emplace("help_hover", controls.help(HelpLook::Hover));
    // The bar is drawn from fixed colours and needs no background, hence the static call.
    pictures_.emplace("gauge_bar", Controls::gaugeBar());
}

void Skin::write(const std::string& root) const {
    const std::string pictureFolder = root + "/pictures", previewFolder = root + "/preview";
    const IndexedPicture mask = outline_.mask();
    const MaskStats s = MaskStats::of(mask.indexes, mask.width, mask.height);
    std::printf("mask: %d px inside, %d runs, rows with 0/1/2/3 runs %d/%d/%d/%d, columns %d-%d, rows %d-%d\n",
                s.inside, s.runs, s.rowsWithRuns[0], s.rowsWithRuns[1], s.rowsWithRuns[2], s.rowsWithRuns[3],
                s.minCol, s.maxCol, s.minRow, s.maxRow);
    // The mask is an indexed 8-bit picture, so it is not in pictures_ and is written separately
    // from the 24-bit ones.
    BmpWriter::write8(pictureFolder + "/mask.bmp", mask);
    for (const auto& [name, picture] : pictures_) BmpWriter::write24(pictureFolder + "/" + name + ".bmp", picture);

    const Canvas& bg = pictures_.at("background");
    const Icon icon = IconPicture::make(outline_, bg);
    BmpWriter::write24(pictureFolder + "/icon.bmp", icon.colour);
    BmpWriter::write8(pictureFolder + "/icon_mask.bmp", icon.mask);
    icon.smooth.writePng(root + "/icon/org.melodrix.Melodrix.png");
    const IndexedPicture logo = LogoPicture::make(outline_, bg);
    BmpWriter::write8(pictureFolder + "/logo.bmp", logo);

    const Previews previews(outline_, pictures_);
    previews.gameOpen().writePng(previewFolder + "/game_open.png");
    previews.gameClosed().writePng(previewFolder + "/game_closed.png");
    previews.playing().writePng(previewFolder + "/playing.png");
    // The splash is made from the logo's reduced palette, expanded again, so the preview shows the
    // same colours as logo.bmp.
    Previews::splash(Quantizer::expand(logo)).writePng(previewFolder + "/splash.png");
}

} // namespace gen
