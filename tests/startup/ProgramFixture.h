#pragma once
// The whole program on the headless window system and the virtual clock: every window call and
// cue goes to one log, and every paint of a splash window is noted with its status text.
#include "platform/HeadlessWindowSystem.h"
#include "platform/Random.h"
#include "platform/RecordingSoundPlayer.h"
#include "platform/Toolkit.h"
#include "startup/Program.h"
#include "tests/shape/RecordingWindowSystem.h"
#include "tests/startup/BlockTextRenderer.h"
#include "tests/startup/LoggedSoundPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace startuptest {

struct SplashPaint {
    std::uint64_t at = 0; // ms
    std::string text;     // Label2
    int height = 0;       // px
    bool gameShown = false;
    bool operator==(const SplashPaint&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const SplashPaint& p) {
    return os << "{" << p.at << " \"" << p.text << "\" " << p.height << (p.gameShown ? " game shown}" : " game hidden}");
}

struct ProgramFixture : ::testing::Test {
    static constexpr platform::Size Screen{1280, 1024}; // px

    platform::VirtualClock clock;
    platform::HeadlessWindowSystem headless{clock, Screen};
    shapetest::RecordingWindowSystem ws{headless, clock};
    BlockTextRenderer text;
    platform::Toolkit toolkit{ws, clock, &text};
    platform::RecordingSoundPlayer recorded{clock};
    LoggedSoundPlayer sound{recorded, ws.log(), clock};
    platform::ClockRandom random;
    startup::Program program{{toolkit, clock, sound, random}};
    game::FrmMain& frm = program.frmMain();
    std::vector<SplashPaint> splashPaints;
    int splashesBuilt = 0;

    ProgramFixture() {
        program.onSplashBuilt = [this](startup::Splash& s) {
            ++splashesBuilt;
            s.form.onPainted = [this, &s](const platform::Form& f) {
                splashPaints.push_back({clock.now(), s.Label2.text(), f.frame().height, gameShown()});
            };
        };
    }

    bool gameShown() const {
        const platform::HeadlessWindow* w = headless.window(frm.form.id());
        return w && w->visible();
    }
    // Start-up done, then a clean log and clock record for what follows.
    void startAndForget() {
        program.Main();
        ws.log().clear();
        recorded.clear();
        clock.clearSleeps();
        splashPaints.clear();
    }
};

} // namespace startuptest
