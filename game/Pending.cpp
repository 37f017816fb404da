// Procedures not written yet. Each moves to its own file when it is written; this file then goes.
#include "game/FrmMain.h"

namespace game {

void FrmMain::NewDown() {}
void FrmMain::NewGame() {}
void FrmMain::PlayTurn() {}
void FrmMain::PlayTone(std::int16_t) {}
void FrmMain::PadDown(std::int16_t) {}
void FrmMain::PadUp(std::int16_t) {}
void FrmMain::ShowProgress(std::int16_t, std::int16_t) {}
void FrmMain::ShowLevel() {}
void FrmMain::WinAnimation() {}
void FrmMain::FinalCelebration() {}
void FrmMain::FailAnimation() {}
void FrmMain::Check1Click() {}
void FrmMain::ToggleEasy() {}
void FrmMain::HelpDown() {}
void FrmMain::HelpUp() {}
void FrmMain::HelpHover() {}
void FrmMain::FormMouseMove() {}
void FrmMain::ResetDown() {}
void FrmMain::ResetUp() {}
void FrmMain::OffDown() {}
void FrmMain::KeyDown(std::int16_t, std::int16_t) {}
void FrmMain::KeyUp(std::int16_t, std::int16_t) {}

} // namespace game
