#pragma once
// The game: the game window FrmMain with its controls, its state and every procedure of play.
// It works on the platform layer's forms, clock, sound player and random numbers only; the start-up
// and power-off sequences and the knobs' drag belong to other subsystems and are handed in as hooks.
#include "game/Services.h"
#include "game/Skin.h"
#include "platform/Form.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace game {

class FrmMain {
public:
    // The embedded pictures unless a skin is handed in (tests do).
    explicit FrmMain(Services services, Skin pictures = Skin::load());
    FrmMain(const FrmMain&) = delete;
    FrmMain& operator=(const FrmMain&) = delete;

    Services sv;
    Skin skin;
    platform::Form form;

    // Picture windows
    platform::Control& Level;
    platform::Control& Help;
    platform::Control& Off;
    platform::Control& Reset1;
    std::array<platform::Control*, 6> Moveit{};
    platform::Control& Check1;
    platform::Control& Multiply;
    platform::Control& GameReady;
    platform::Control& GameOver;
    platform::Control& YouWin;
    platform::Control& imgBarra;
    // Surface pictures and hit areas, back to front
    std::array<platform::Control*, 8> pic1{};
    platform::Control& Image1;
    platform::Control& Trans;
    platform::Control& New;
    std::array<platform::Control*, 4> boton{};

    // Game state: 16-bit signed; flags -1 true, 0 false
    std::int16_t Playing = 0;
    std::int16_t Busy = 0;
    std::int16_t Target = 0;
    std::int16_t LevelStep = 0;
    std::int16_t EasyMode = 0;
    std::int16_t TurnLast = 0;
    std::int16_t PressIndex = 0;
    std::int16_t HelpClosed = 0;
    std::vector<std::int16_t> Sequence; // the module's array of the level's pads

    // Hooks filled in by the start-up and shaped-window subsystems.
    std::function<void()> StartupShaping;
    std::function<void()> PowerOff;
    std::function<void()> UnloadHandler;
    std::function<void(const platform::MouseArgs&)> MoveitMouseDown;

    void Load();

    // New game and turns
    void NewDown();
    void NewGame();
    void PlayTurn();
    void PlayTone(std::int16_t pad);
    // Pads
    void PadDown(std::int16_t pad);
    void PadUp(std::int16_t pad);
    // Gauge and level display
    void ShowProgress(std::int16_t reached, std::int16_t total);
    void ShowLevel(); // the level display rule: Nivel1(Target / LevelStep)
    // Light shows
    void WinAnimation();
    void FinalCelebration();
    void FailAnimation();
    // Easy switch
    void Check1Click();
    void ToggleEasy();
    // Help button and bottom panel
    void HelpDown();
    void HelpUp();
    void HelpHover();
    void FormMouseMove();
    // Reset and power-off buttons
    void ResetDown();
    void ResetUp();
    void OffDown();
    // Keys
    void KeyDown(std::int16_t key, std::int16_t shift);
    void KeyUp(std::int16_t key, std::int16_t shift);

    static constexpr int Width = 320;       // px
    static constexpr int StoredHeight = 423;// px, device and bottom panel
    static constexpr int ClosedHeight = 293;// px, device alone

private:
    void wireHandlers();
};

} // namespace game
