// The reset button and the press half of the power-off button.
#include "game/FrmMain.h"

namespace game {

void FrmMain::ResetDown() {
    Reset1.setPicture(skin.imgReset[1]);
    sv.sound.play("reset.wav", platform::SoundMode::Background);
}

void FrmMain::ResetUp() {
    Reset1.setPicture(skin.imgReset[0]);
    Playing = 0;
    LevelStep = EasyMode != 0 ? 2 : 5;
    Target = LevelStep;
    ShowLevel();
    ShowProgress(0, Target);
    GameOver.hide();
    YouWin.hide();
    GameReady.hide();
}

void FrmMain::OffDown() { Off.setPicture(skin.imgOff[1]); }

} // namespace game
