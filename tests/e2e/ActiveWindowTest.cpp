// The active window and the stacking of the program's two windows on a real X server, with and
// without a window manager: the splash stays in front while the game window opens behind it,
// and the keys reach the game window after start-up without a click.
#include "GameWindows.h"

#include "platform/HeadlessWindowSystem.h"
#include "platform/RecordingSoundPlayer.h"
#include "platform/Toolkit.h"
#include "platform/VirtualClock.h"
#include "platform/sdl/TtfTextRenderer.h"
#include "startup/Splash.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <array>
#include <sys/wait.h>
#include <thread>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Box StatusLine{8, 204, 221, 17}; // splash px, the status line
constexpr std::array<Box, 4> PadCores{{{150, 65, 14, 14}, {234, 156, 14, 14}, {153, 235, 14, 14}, {66, 155, 14, 14}}}; // window px

XSession::Options withWindowManager(bool wm) {
    XSession::Options options;
    if (wm) options.windowManager = {"openbox", "--sm-disable"};
    return options;
}

std::string wmName(const ::testing::TestParamInfo<bool>& p) { return p.param ? "UnderOpenbox" : "WithoutWindowManager"; }

// The status line's pixels as the splash itself draws them with this text, rows top-down.
std::vector<std::uint32_t> statusLineWith(const std::string& text) {
    platform::VirtualClock clock;
    platform::HeadlessWindowSystem windows(clock);
    platform::TtfTextRenderer fonts;
    platform::Toolkit toolkit(windows, clock, &fonts);
    platform::RecordingSoundPlayer sound(clock);
    startup::Splash splash(toolkit, sound);
    splash.Label2.setText(text);
    platform::Image frame;
    splash.form.compose(frame);
    std::vector<std::uint32_t> out;
    for (int y = StatusLine.y; y < StatusLine.y + StatusLine.height; ++y)
        for (int x = StatusLine.x; x < StatusLine.x + StatusLine.width; ++x) out.push_back(frame.at(x, y) & 0xFFFFFFu);
    return out;
}

long differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    long n = std::abs(static_cast<long>(a.size()) - static_cast<long>(b.size()));
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
}

long msBetween(Clock::time_point from, Clock::time_point to) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
}

class SplashInFront : public ::testing::TestWithParam<bool> {};

TEST_P(SplashInFront, ThirdStatusTextShowsThroughTheLastWaitInFrontOfTheGameWindow) {
    const std::vector<std::uint32_t> third = statusLineWith("Release Surface Capture");
    ASSERT_GT(differing(third, statusLineWith("")), 100) << "the third text draws on the status line";

    XSession x(withWindowManager(GetParam()));
    ChildProcess game = x.launch({MELODRIX_PROGRAM});
    const std::optional<XWindow> splash = waitForNamed(x, SplashName);
    ASSERT_TRUE(splash) << game.output();
    const Box s = x.geometry(*splash);
    const Box status{s.x + StatusLine.x, s.y + StatusLine.y, StatusLine.width, StatusLine.height};

    // Read the status line off the screen until the splash goes; count the reads made once the
    // game window had mapped, and those of them that showed anything but the third text.
    std::optional<XWindow> window;
    Clock::time_point mapped{}, lastRead{};
    long reads = 0, wrong = 0, firstWrongAt = -1;
    std::vector<std::uint32_t> firstWrong;
    const auto until = Clock::now() + 30s;
    while (Clock::now() < until) {
        if (!window && (window = findNamed(x, GameName))) mapped = Clock::now();
        const bool behind = window.has_value();
        const auto at = Clock::now();
        std::vector<std::uint32_t> got = x.grab(status);
        if (!x.viewable(*splash)) break; // this read may come after the splash went
        if (behind) {
            ++reads;
            lastRead = at;
            if (got != third && wrong++ == 0) {
                firstWrongAt = msBetween(mapped, at);
                firstWrong = std::move(got);
                x.savePng(x.geometry(*window), std::filesystem::current_path() / "splash-covered.png");
            }
        }
        std::this_thread::sleep_for(3ms);
    }
    ASSERT_TRUE(window) << "the game window did not open while the splash showed: " << game.output();
    EXPECT_GE(msBetween(mapped, lastRead), 1300) << "the splash showed only so long after the game window opened";
    EXPECT_GE(reads, 20);
    EXPECT_EQ(wrong, 0) << "expected \"Release Surface Capture\" in every read after the game window opened; got "
                        << wrong << " of " << reads << " reads unlike it, the first " << firstWrongAt << " ms after it opened, with "
                        << differing(firstWrong, third) << " of " << third.size() << " pixels differing";
    EXPECT_TRUE(waitForStartupEnd(x)) << game.output();
    EXPECT_TRUE(game.running()) << game.output();
}

INSTANTIATE_TEST_SUITE_P(WindowManager, SplashInFront, ::testing::Bool(), wmName);

class KeysAfterStartUp : public ::testing::TestWithParam<bool> {};

TEST_P(KeysAfterStartUp, ReachTheGameWindowWithoutAClick) {
    XSession x(withWindowManager(GetParam()));
    ChildProcess game = x.launch({MELODRIX_PROGRAM});
    const std::optional<XWindow> w = waitForStartupEnd(x);
    ASSERT_TRUE(w) << "start-up did not end: " << game.output();
    const Box closed = x.geometry(*w);
    x.moveTo(5, 5); // away from the window: the keys reach it through the focus alone
    ASSERT_FALSE(closed.contains(5, 5)) << closed;
    EXPECT_TRUE(XSession::waitUntil([&] { return x.focus() == *w; }, 5s))
        << "expected the focus on the game window 0x" << std::hex << *w << ", got 0x" << x.focus();

    x.tap(XK_F1);
    const Box open{closed.x, closed.y, 320, 423};
    ASSERT_TRUE(XSession::waitUntil([&] { return x.geometry(*w) == open; }))
        << "F1: expected the panel open at " << open << ", got " << x.geometry(*w);

    std::this_thread::sleep_for(300ms); // the open panel's repaint
    std::array<std::vector<std::uint32_t>, 4> idle;
    auto core = [&](std::size_t pad) {
        const Box& c = PadCores[pad];
        return x.grab({closed.x + c.x, closed.y + c.y, c.width, c.height});
    };
    for (std::size_t p = 0; p < idle.size(); ++p) idle[p] = core(p);
    x.tap(XK_space);
    const bool played = XSession::waitUntil([&] {
        for (std::size_t p = 0; p < idle.size(); ++p)
            if (core(p) != idle[p]) return true;
        return false;
    }, 15s);
    EXPECT_TRUE(played) << "Space: expected a game to start with its first pad lit, no pad changed";

    // Escape ends the program; the cut-down splash takes the focus for its moment.
    x.tap(XK_Escape);
    const std::optional<XWindow> farewell = waitForNamed(x, SplashName, 20s);
    ASSERT_TRUE(farewell) << "Escape: no splash; " << game.output();
    EXPECT_TRUE(XSession::waitUntil([&] { return x.focus() == *farewell; }, 2s))
        << "expected the focus on the splash 0x" << std::hex << *farewell << ", got 0x" << x.focus();
    const std::optional<int> status = game.wait(15s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game.output();
}

INSTANTIATE_TEST_SUITE_P(WindowManager, KeysAfterStartUp, ::testing::Bool(), wmName);

} // namespace
} // namespace e2e
