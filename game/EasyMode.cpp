// The Easy switch: level n plays 2 × n pads instead of 5 × n.
#include "game/FrmMain.h"

namespace game {

void FrmMain::Check1Click() {
    if (Playing != 0) return;
    // Target equals the step at the first level, 2 when easy and 5 otherwise. Together with the
    // check above, the switch works only between games and before any level is won.
    const bool atFirstLevel = (EasyMode != 0 && Target == 2) || (EasyMode == 0 && Target == 5);
    if (!atFirstLevel) return;
    sv.sound.play("tick.wav", platform::SoundMode::Background);
    ToggleEasy();
}

void FrmMain::ToggleEasy() {
    if (EasyMode == 0) {
        EasyMode = -1;
        Check1.setPicture(skin.imgCheck[1]);
        Multiply.setPicture(skin.imgMultiply[0]);
        LevelStep = 2;
        // Moves the first level to its new length, so Target / LevelStep stays 1 and the level
        // display needs no update.
        if (Target == 5) Target = 2;
    } else {
        EasyMode = 0;
        Check1.setPicture(skin.imgCheck[0]);
        Multiply.setPicture(skin.imgMultiply[1]);
        LevelStep = 5;
        if (Target == 2) Target = 5;
    }
}

} // namespace game
