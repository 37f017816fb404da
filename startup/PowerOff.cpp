/*
 * Plays the closing sound, hides the game window and shows a splash for a moment before unloading
 * both. The splash's height is cut between its load and its show.
 */
#include "startup/Program.h"

namespace startup {

void Program::PowerOff() {
    frm_.Off.setPicture(frm_.skin.imgOff[0]);
    sv_.sound.play("close.wav", platform::SoundMode::ToEnd);
    sv_.clock.sleep(CloseHidePause);
    frm_.form.hide();

    Splash& splash = loadSplash();
    splash.form.setHeight(Splash::CutHeight);
    splash.form.show();
    splash.form.refresh();
    splash.form.focus();
    sv_.clock.sleep(FarewellPause);

    splash.form.unload();
    frm_.form.unload(); // its unload stops the music
}

} // namespace startup
