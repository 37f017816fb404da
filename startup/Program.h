#pragma once
// Start-up and shutdown: Main with the splash window, the game window's start-up shaping step,
// the power-off sequence and the game window's unload. Program owns both windows and wires the
// game window's hooks to these procedures and to the knobs' drag.
#include "game/FrmMain.h"
#include "game/Services.h"
#include "startup/Splash.h"

#include <functional>
#include <optional>

namespace startup {

class Program {
public:
    explicit Program(game::Services services);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the splash, then the game window (whose load shapes it), then unloads the splash.
    void Main();

    // Procedures of the game window, installed in its hooks.
    void StartupShaping();
    void PowerOff();
    void FrmMainUnload();

    game::FrmMain& frmMain() { return frm_; }
    Splash* splash() { return splash_ ? &*splash_ : nullptr; } // the latest one, loaded or not

    std::function<void(Splash&)> onSplashBuilt; // each new splash before its load; for tests and tools

    static constexpr int StatusPause = 500;      // ms, each of the first two status texts
    static constexpr int ShownPause = 1500;      // ms, the shaped window before the music stops
    static constexpr int CloseHidePause = 500;   // ms, after close.wav, before the game window hides
    static constexpr int FarewellPause = 2500;   // ms, the cut-down splash

private:
    Splash& loadSplash(); // builds it afresh from its definition and loads it

    game::Services sv_;
    std::optional<Splash> splash_;
    game::FrmMain frm_;
};

} // namespace startup
