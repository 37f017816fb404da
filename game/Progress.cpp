// The progress gauge and the level display.
#include "game/FrmMain.h"

#include <cmath>

namespace game {

void FrmMain::ShowProgress(std::int16_t reached, std::int16_t total) {
    const auto product = static_cast<std::int16_t>(reached * 100);
    const double percent = static_cast<double>(product) / static_cast<double>(total);
    const double frameHeight = Trans.height();           // px
    const double height = percent * frameHeight / 100.0; // px
    imgBarra.setHeight(static_cast<float>(height));
    // From the height the bar reports, so that its bottom edge stays on the frame's.
    imgBarra.setTop(static_cast<float>((Trans.height() - imgBarra.height()) + Trans.top()));
    form.refresh();
}

void FrmMain::ShowLevel() {
    const double level = static_cast<double>(Target) / static_cast<double>(LevelStep);
    const auto k = static_cast<std::int16_t>(std::nearbyint(level)); // a half goes to the even one
    Level.setPicture(skin.Nivel1.at(static_cast<std::size_t>(k)));
}

} // namespace game
