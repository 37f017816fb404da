// The help button: its three looks, and the bottom panel it opens and closes.
#include "game/FrmMain.h"

namespace game {

void FrmMain::HelpDown() {
    Help.setPicture(skin.imgHP);
    sv.sound.play("close.wav", platform::SoundMode::Background);
}

void FrmMain::HelpUp() {
    Help.setPicture(skin.imgHN);
    if (HelpClosed != 0) {
        HelpClosed = 0;
        form.setHeight(StoredHeight);
    } else {
        HelpClosed = -1;
        form.setHeight(ClosedHeight);
    }
}

void FrmMain::HelpHover() { Help.setPicture(skin.ImgHL); }

void FrmMain::FormMouseMove() { Help.setPicture(skin.imgHN); }

} // namespace game
