#pragma once
// A game window on the virtual clock and the headless window system, with a skin of distinct
// pictures, 400 ms pad tones, and a timeline of every paint.
#include "Frame.h"
#include "ScriptedRandom.h"

#include "game/FrmMain.h"
#include "platform/HeadlessWindowSystem.h"
#include "platform/RecordingSoundPlayer.h"
#include "platform/Toolkit.h"
#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace gametest {

constexpr std::uint32_t barColour = 0xFFE020;        // 0xRRGGBB, the gauge bar of the test skin
constexpr std::uint32_t backgroundColour = 0x8F8480; // 0xRRGGBB, its background

// Every picture of the skin its own, at its size, in a flat colour.
game::Skin distinctSkin();

class GameFixture : public ::testing::Test {
protected:
    static constexpr int toneMs = 400; // ms, each pad tone

    platform::VirtualClock clock;
    platform::HeadlessWindowSystem ws{clock};
    platform::Toolkit toolkit{ws, clock};
    platform::RecordingSoundPlayer sound{clock};
    ScriptedRandom random;
    game::FrmMain frm{{toolkit, clock, sound, random}, distinctSkin()};
    std::vector<Frame> frames;
    int powerOffs = 0;
    bool shrunk = false;

    GameFixture();

    Frame snapshot() const;
    int levelShown() const; // the Nivel1 index of Level's picture, -1 for none
    platform::WindowId id() const { return frm.form.id(); }
    std::uint64_t now() const { return clock.now(); }
    static platform::Point centreOf(const platform::Control& c);

    // Input at the current time, then the message loop until the queue is drained.
    void run() { toolkit.run(); }
    void clickAt(platform::Point p, std::int16_t button = platform::button::Left);
    void clickPad(std::int16_t pad, std::int16_t button = platform::button::Left);
    void clickNew();
    void clickPadLater(std::int16_t pad, std::uint64_t at); // queued only
    void pressKey(std::int16_t code, std::int16_t shift = 0); // down and up
    void openPanel();

    // Thousands of forced repaints stay cheap in a window one row high; answers then go by key,
    // which needs no hit test.
    void shrinkWindow();
    void restoreWindow(); // the height the bottom panel's state gives
    static std::int16_t arrowFor(std::int16_t pad);

    void startGame();   // the centre button; returns when the first turn has played
    void answer(std::int16_t pad); // a click, or the arrow key while the window is shrunk
    void answerTurn();  // repeats the turn just played, right
    void answerLevel(); // every turn of the level, right
    std::int16_t nextAnswer() const; // the pad the game waits for
    std::int16_t wrongAnswer() const;

    std::vector<Frame> framesFrom(std::size_t first) const;
    std::vector<platform::RecordingSoundPlayer::Cue> cuesFrom(std::size_t first) const;
    int sleptSince(std::size_t firstSleep) const; // ms
};

} // namespace gametest
