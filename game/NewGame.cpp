// The centre button, a new game and the game's side of every turn.
#include "game/FrmMain.h"
#include "game/ToneFile.h"

#include <algorithm>
#include <cmath>

namespace game {

using platform::SoundMode;

namespace {

// One draw of the generator as a pad index; never 4, even if r came out as 1.
std::int16_t drawPad(float r) {
    // Each quarter of the range from 0 to 1 gives one pad: 0.6 becomes 2.4 and so pad 2.
    const auto pad = static_cast<std::int16_t>(std::floor(4.0f * r));
    return std::clamp<std::int16_t>(pad, 0, 3);
}

} // namespace

// Shows the pressed centre. NewGame hides it again, so PlayTurn calls the two in turn to imitate a
// press after a win.
void FrmMain::NewDown() {
    Image1.show();
    Image1.refresh();
    sv.sound.play("start.wav", SoundMode::Background);
}

void FrmMain::NewGame() {
    Image1.hide();
    Image1.refresh();
    form.refresh();
    Playing = -1;
    GameOver.hide();
    YouWin.hide();
    GameReady.show();
    Sequence.assign(static_cast<std::size_t>(std::max<std::int16_t>(Target, 0)), 0);
    sv.random.seedFromClock();
    for (std::int16_t& pad : Sequence) pad = drawPad(sv.random.next());
    ShowProgress(0, Target);
    TurnLast = 0;
    // PlayTurn copies PressIndex into TurnLast, so 0 here makes the first turn play a single tone.
    PressIndex = 0;
    PlayTurn();
    form.focus();
    form.refresh();
}

void FrmMain::PlayTurn() {
    // While Busy is nonzero the pads ignore the mouse, so nobody can answer during playback.
    Busy = -1;
    sv.clock.sleep(1000);
    TurnLast = PressIndex;
    // On the winning call PressIndex equals Target and the gauge is already full.
    if (PressIndex + 1 <= Target) ShowProgress(static_cast<std::int16_t>(PressIndex + 1), Target);
    if (TurnLast == 0) {
        PlayTone(Sequence.at(0));
    } else if (TurnLast == Target) {
        // The whole sequence repeated: the level is won.
        sv.sound.play("Trumpet.wav", SoundMode::Background);
        GameReady.hide();
        GameOver.hide();
        YouWin.show();
        WinAnimation();
        Target = static_cast<std::int16_t>(Target + LevelStep);
        // Past ten steps ShowLevel would index beyond Nivel1. With a LevelStep of 4, a Target of
        // 44 falls back to 4.
        if (Target > static_cast<std::int16_t>(LevelStep * 10)) {
            FinalCelebration();
            Target = LevelStep;
            ShowLevel();
            return;
        }
        ShowLevel();
        sv.clock.sleep(3000);
        NewDown();
        sv.clock.sleep(100);
        NewGame();
        return;
    } else {
        const std::int16_t last = TurnLast;
        for (std::int16_t i = 0; i <= last; ++i) PlayTone(Sequence.at(static_cast<std::size_t>(i)));
    }
    // PadUp adds 1 before it looks into Sequence, so the first answer is checked against entry 0.
    PressIndex = -1;
    Busy = 0;
}

void FrmMain::PlayTone(std::int16_t pad) {
    platform::Control& played = *pic1.at(static_cast<std::size_t>(pad + 4));
    // This dark pause keeps two equal pads in a row apart.
    sv.clock.sleep(150);
    sv.sound.play(toneFile(pad), SoundMode::Background);
    played.show();
    played.refresh();
    form.refresh();
    sv.clock.sleep(150);
    played.hide();
    played.refresh();
    form.refresh();
}

} // namespace game
