/*
 * Connects the game window's hooks to Program's procedures and keeps a splash up while the game
 * window is first shown. The hooks capture this, so they hold only while the Program lives.
 */
#include "startup/Program.h"

#include "shape/DragWindow.h"

namespace startup {

Program::Program(game::Services services) : sv_(services), frm_(services) {
    frm_.StartupShaping = [this] { StartupShaping(); };
    frm_.PowerOff = [this] { PowerOff(); };
    frm_.UnloadHandler = [this] { FrmMainUnload(); };
    frm_.MoveitMouseDown = [this](const platform::MouseArgs& args) { shape::MoveitMouseDown(frm_.form, args); };
}

Splash& Program::loadSplash() {
    // emplace destroys any earlier splash, so references from a previous call are invalid
    // afterwards.
    splash_.emplace(sv_.toolkit, sv_.sound);
    if (onSplashBuilt) onSplashBuilt(*splash_);
    splash_->form.load();
    return *splash_;
}

void Program::Main() {
    loadSplash().form.show();
    splash_->form.focus();
    frm_.form.show();
    splash_->form.unload();
}

void Program::FrmMainUnload() { sv_.sound.stop(); }

} // namespace startup
