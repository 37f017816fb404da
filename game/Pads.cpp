// The four pads: a press lights the pad and plays its tone, a release is the answer.
#include "game/FrmMain.h"
#include "game/ToneFile.h"

namespace game {

using platform::SoundMode;

void FrmMain::PadDown(std::int16_t pad) {
    if (Playing == 0 || Busy != 0) return;
    platform::Control& pressed = *pic1.at(static_cast<std::size_t>(pad));
    pressed.show();
    pressed.refresh();
    form.refresh();
    sv.sound.play(toneFile(pad), SoundMode::ToEnd);
}

void FrmMain::PadUp(std::int16_t pad) {
    if (Playing == 0 || Busy != 0) return;
    platform::Control& pressed = *pic1.at(static_cast<std::size_t>(pad));
    pressed.hide();
    pressed.refresh();
    form.refresh();
    // With TurnLast at 2, right answers take PressIndex from -1 through 0 and 1 to 2, which ends
    // the turn.
    PressIndex = static_cast<std::int16_t>(PressIndex + 1);
    if (pad != Sequence.at(static_cast<std::size_t>(PressIndex))) {
        // The pads stay dead until NewGame sets Playing again.
        Playing = 0;
        sv.sound.play("alert.wav", SoundMode::Background);
        GameReady.hide();
        GameOver.show();
        FailAnimation();
        return;
    }
    if (PressIndex == TurnLast) {
        // PlayTurn expects the count of tones just repeated: after entries 0 to 2 it gets 3, and
        // either plays entries 0 to 3 or, with a Target of 3, runs the win.
        PressIndex = static_cast<std::int16_t>(PressIndex + 1);
        PlayTurn();
    }
}

} // namespace game
