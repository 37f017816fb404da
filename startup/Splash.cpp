/*
 * Builds the splash form, then adds the status label to it; form is declared before Label2, so it
 * exists when addControl runs. The music starts in onLoad, not at construction.
 */
#include "startup/Splash.h"

#include "game/Skin.h"

namespace startup {

Splash::Splash(platform::Toolkit& toolkit, platform::SoundPlayer& sound)
    : form(toolkit, {"splash", {Width, Height}, 0xFFFFFF}),
      Label2(form.addControl(platform::ControlKind::Label, "Label2", {8, 204, 221, 17})), sound_(sound) {
    form.setPicture(game::embeddedPicture("logo"));
    Label2.font = platform::Font{"Liberation Sans", 9, true};
    Label2.foreColor = StatusColor;
    form.onLoad = [this] { sound_.play("sample.wav", platform::SoundMode::Loop); };
    form.onMouseDown = [](const platform::MouseArgs&) {};
}

} // namespace startup
