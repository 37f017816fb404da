// The light shows: the win show, the finale and the fail show.
#include "game/FrmMain.h"

namespace game {

namespace {

// Runs one step of the win show; a failure is dropped and the show goes on.
template <typename Step>
void guarded(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

} // namespace

// Lights the played looks, pic1 4 to 7, one after another: 100 ms on and 100 ms off, 3.2 s for the
// four laps. Busy is still -1 on return.
void FrmMain::WinAnimation() {
    Busy = -1;
    for (int lap = 0; lap < 4; ++lap)
        for (std::size_t k = 4; k <= 7; ++k) {
            guarded([&] { pic1.at(k)->show(); });
            // Each change is drawn before the sleep, which would otherwise hold up the thread with
            // the old picture showing. Guarding each step apart keeps the timing even when one
            // fails.
            guarded([&] { form.refresh(); });
            sv.clock.sleep(100);
            guarded([&] { pic1.at(k)->hide(); });
            guarded([&] { form.refresh(); });
            sv.clock.sleep(100);
        }
}

// Swaps the four pads and the centre every 250 ms, ten rounds in 5 s. The last hide is not
// followed by a refresh here.
void FrmMain::FinalCelebration() {
    Busy = -1;
    for (int round = 0; round < 10; ++round) {
        sv.clock.sleep(250);
        for (std::size_t k = 4; k <= 7; ++k) pic1[k]->show();
        Image1.hide();
        form.refresh();
        sv.clock.sleep(250);
        for (std::size_t k = 4; k <= 7; ++k) pic1[k]->hide();
        Image1.show();
        form.refresh();
    }
    Image1.hide();
}

void FrmMain::FailAnimation() {
    Busy = -1;
    for (std::size_t k = 4; k <= 7; ++k) pic1[k]->show();
    form.refresh();
    sv.clock.sleep(250);
    Image1.show();
    form.refresh();
    sv.clock.sleep(250);
    // Not refreshed at once: the first flash draws this together with the pressed looks, pic1 0 to
    // 3, so the pads change over without a dark frame.
    for (std::size_t k = 4; k <= 7; ++k) pic1[k]->hide();
    for (int flash = 0; flash < 4; ++flash) {
        for (std::size_t k = 0; k <= 3; ++k) pic1[k]->show();
        form.refresh();
        sv.clock.sleep(250);
        for (std::size_t k = 0; k <= 3; ++k) pic1[k]->hide();
        form.refresh();
        sv.clock.sleep(250);
    }
    Image1.hide();
    form.refresh();
    sv.clock.sleep(250);
}

} // namespace game
