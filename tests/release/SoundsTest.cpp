// What a player hears, recorded from a real sound server: the splash music, the centre button's
// sound, the first pad tone together with its light, and the closing sound.
#include "HeardCues.h"
#include "LaunchedGame.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

namespace release {
namespace {

using namespace std::chrono_literals;

TEST(Sounds, AreHeardAtTheirMoments) {
    SoundServer server;
    e2e::XSession x;
    Recording rec(server);
    LaunchedGame g(x, {MELODRIX_PROGRAM}, server.clientEnv());
    std::this_thread::sleep_for(500ms);
    g.pointAtBareSurface();
    const Clock::time_point space = Clock::now();
    x.tap(XK_space);
    const auto [pad, lit] = g.waitForLitPad(4s);
    std::this_thread::sleep_for(1000ms); // the tone plays out
    const Clock::time_point escape = Clock::now();
    const std::optional<int> status = g.powerOff();
    rec.stop();
    ASSERT_TRUE(status) << "still running after Escape:\n" << g.said();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << g.said();
    ASSERT_GT(rec.seconds(), msBetween(g.exec, Clock::now()) / 1000 - 0.5) << "the recording has gaps";

    // The music loops from the splash's first moments until the shaped window stands alone.
    const auto music = expectCueStarting(rec, "sample.wav", g.exec, g.splashShown + 300ms);
    if (music) {
        EXPECT_GE(msBetween(g.exec, *music), 0.0);
        for (auto t = *music + 100ms; t + 100ms < g.started - 200ms; t += 100ms)
            EXPECT_GT(rec.rms(t, t + 100ms), SilenceFloor) << "the music pauses " << msBetween(*music, t) << " ms in";
    }
    expectSilence(rec, g.started + 150ms, space, "after the music stopped");

    // The centre button's sound at once, then the first tone 1150 ms after the release, with its light.
    const auto start = expectCueStarting(rec, "start.wav", space, space + 300ms);
    ASSERT_GE(pad, 0) << "no pad lit after Space";
    const auto tone = expectCueStarting(rec, std::to_string(pad) + "c.wav", space + 900ms, space + 2000ms);
    if (start && tone) {
        EXPECT_NEAR(msBetween(*start, *tone), 1150, 100) << "from the centre button's sound to the first tone";
    }
    if (tone) {
        EXPECT_NEAR(msBetween(*tone, lit), 0, 100) << "light and tone come together";
    }
    if (tone) expectSilence(rec, *tone + 400ms, escape, "after the first tone");

    // Escape: the closing sound at once, and 500 ms after it the splash music again.
    const auto closing = expectCueStarting(rec, "close.wav", escape, escape + 300ms);
    if (closing) {
        const auto again = expectCueStarting(rec, "sample.wav", *closing + 750ms, *closing + 2000ms);
        if (again) {
            EXPECT_NEAR(msBetween(*closing, *again), 720 + 500, 100) << "close.wav, 500 ms, then the splash";
        }
    }
}

} // namespace
} // namespace release
