/*
 * Steps the splash's status text through the surface calls on the main window: capture is
 * initialised before the mask surface is created and released after it. Each text is refreshed
 * before the next call or pause, and the music stops last.
 */
#include "startup/Program.h"

#include "shape/SurfaceCapture.h"

namespace startup {

void Program::StartupShaping() {
    Splash& splash = splash_ && splash_->form.loaded() ? *splash_ : loadSplash(); // loaded by Main; else on first use
    platform::Form& window = frm_.form;

    splash.form.focus();
    splash.Label2.setText("Initialize Surface Capture");
    splash.form.refresh();
    sv_.clock.sleep(StatusPause);

    shape::InitSurfaceCapture(window);
    splash.Label2.setText("Create Surface from Mask");
    splash.form.refresh();
    sv_.clock.sleep(StatusPause);

    std::int32_t TransparentKey = 0;
    shape::CreateSurfaceFromMask(window, TransparentKey);
    splash.Label2.setText("Release Surface Capture");
    splash.form.refresh();

    shape::ReleaseSurfaceCapture(window);
    sv_.clock.sleep(ShownPause);
    sv_.sound.stop();
}

} // namespace startup
