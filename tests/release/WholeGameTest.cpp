// One whole game, headless on the virtual clock, through the real program: Main, ten levels
// answered right, the finale, Escape, and the end of the message loop. Run under the sanitizers,
// it must stay free of errors and leaks.
#include "platform/HeadlessWindowSystem.h"
#include "platform/Random.h"
#include "platform/RecordingSoundPlayer.h"
#include "platform/Toolkit.h"
#include "platform/VirtualClock.h"
#include "startup/Program.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace platform;

constexpr int PadToneMs = 350, CloseMs = 720; // ms, the lengths of the shipped files

struct WholeGame : ::testing::Test {
    VirtualClock clock;
    HeadlessWindowSystem ws{clock};
    Toolkit toolkit{ws, clock};
    RecordingSoundPlayer sound{clock};
    ClockRandom random;
    startup::Program program{{toolkit, clock, sound, random}};
    game::FrmMain& frm = program.frmMain();

    WholeGame() {
        for (const char* tone : {"0c.wav", "1c.wav", "2c.wav", "3c.wav"}) sound.setLength(tone, PadToneMs);
        sound.setLength("close.wav", CloseMs);
    }

    void tap(std::int16_t key) {
        ws.keyDown(frm.form.id(), key, clock.now());
        ws.keyUp(frm.form.id(), key, clock.now());
        toolkit.run(); // until the queue is empty
    }
    // How many cues were this file in this mode, as RecordingSoundPlayer::text() writes them.
    int count(const std::string& cue) const {
        const std::vector<std::string> heard = sound.heard();
        return static_cast<int>(std::count(heard.begin(), heard.end(), cue));
    }
};

TEST_F(WholeGame, TenLevelsFromStartUpToPowerOff) {
    program.Main();
    ASSERT_TRUE(frm.form.loaded());
    constexpr std::int16_t arrows[4] = {vk::Up, vk::Right, vk::Down, vk::Left};

    tap(vk::Space);
    std::vector<int> lengths; // of each level's sequence, as it started
    int releases = 0;
    while (count("Trumpet.wav Background") < 10 && !HasFailure()) {
        ASSERT_TRUE(frm.Playing != 0 && frm.Busy == 0) << "waiting for the player after " << releases << " releases";
        if (frm.TurnLast == 0 && frm.PressIndex == -1) lengths.push_back(static_cast<int>(frm.Sequence.size()));
        tap(arrows[frm.Sequence.at(static_cast<std::size_t>(frm.PressIndex + 1))]);
        ++releases;
    }
    EXPECT_EQ(lengths, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50}));
    int tones = 0; // each level of T pads plays T(T + 1) / 2 tones, and takes as many releases
    for (int t : lengths) tones += t * (t + 1) / 2;
    EXPECT_EQ(releases, tones);
    int played = 0, pressed = 0;
    for (const char* tone : {"0c.wav", "1c.wav", "2c.wav", "3c.wav"}) {
        played += count(std::string(tone) + " Background");
        pressed += count(std::string(tone) + " ToEnd");
    }
    EXPECT_EQ(played, tones) << "played in the background";
    EXPECT_EQ(pressed, tones) << "pressed, each to its end";

    // The finale leaves the game standing: level "01", YouWin, the pads dead.
    EXPECT_EQ(frm.Target, 5);
    EXPECT_TRUE(frm.Level.picture() == frm.skin.Nivel1[1]);
    EXPECT_TRUE(frm.YouWin.visible());
    EXPECT_NE(frm.Busy, 0);
    const std::size_t cuesBefore = sound.cues().size();
    tap(vk::Up);
    EXPECT_EQ(sound.cues().size(), cuesBefore) << "a pad after the finale";

    tap(vk::Escape);
    EXPECT_FALSE(toolkit.anyLoaded()) << "both windows unloaded";
    EXPECT_FALSE(ws.pending());
    const std::vector<std::string> heard = sound.heard();
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(heard.end() - 3, heard.end()),
              (std::vector<std::string>{"close.wav ToEnd", "sample.wav Loop", "stop"}))
        << "the closing sound, the farewell splash's music, stopped by the unload";
    EXPECT_EQ(count("close.wav ToEnd"), 1);

    // Every pause of the run: start-up, each turn (1000 + 300 x r), each level's end (1000, the
    // 3.2 s win show, then 3000 + 100 before the next level or the 5.0 s finale), power-off.
    int pauses = 2500;
    for (int t : lengths) pauses += 1000 * t + 150 * t * (t + 1) + 1000 + 3200;
    pauses += 9 * (3000 + 100) + 5000 + 500 + 2500;
    EXPECT_EQ(std::accumulate(clock.sleeps().begin(), clock.sleeps().end(), 0), pauses);
}

} // namespace
