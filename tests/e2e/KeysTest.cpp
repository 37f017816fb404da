// Keys on the real program: an arrow held with the server's own auto-repeat, two quick taps,
// and keys held while the keyboard focus moves to another window.
#include "GameWindows.h"
#include "OtherWindow.h"
#include "PadLooks.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <thread>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Box Bare{150, 30, 10, 6};          // window px, bare surface above the top pad
constexpr Box OffButton{64, 208, 38, 33};    // window px
constexpr Box HelpButton{201, 67, 44, 45};   // window px
constexpr std::array<unsigned long, 4> PadKeys{XK_Up, XK_Right, XK_Down, XK_Left}; // pads 0..3

std::string wmName(bool wm) { return wm ? "UnderOpenbox" : "WithoutWindowManager"; }

long ms(Clock::duration d) { return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()); }

// The program through its start-up, its window holding still.
struct Running {
    XSession& x;
    ChildProcess game;
    XWindow window = 0;
    Box at;

    explicit Running(XSession& session) : x(session), game(session.launch({MELODRIX_PROGRAM})) {
        const std::optional<XWindow> w = waitForStartupEnd(x);
        if (!w) throw std::runtime_error("start-up did not end: " + game.output());
        window = *w;
        at = x.geometry(window);
        // Load's last repaint puts the background in place of the mask: wait until it holds still.
        std::vector<std::uint32_t> still = x.grab(at);
        XSession::waitUntil([&] {
            std::this_thread::sleep_for(100ms);
            std::vector<std::uint32_t> now = x.grab(at);
            const bool same = now == still;
            still = std::move(now);
            return same;
        });
    }
    // The pointer on the bare surface; a window manager gives the focus to the window clicked.
    void takeKeyboard(bool windowManager) const {
        x.moveTo(at.x + Bare.x + 5, at.y + Bare.y + 3);
        if (!windowManager) return;
        x.button(1, true);
        x.button(1, false);
        if (!XSession::waitUntil([&] { return x.focus() == window; }, 5s))
            throw std::runtime_error("the game window did not take the focus");
    }
    Box part(const Box& b) const { return {at.x + b.x, at.y + b.y, b.width, b.height}; }
};

class HeldArrow : public ::testing::TestWithParam<bool> {}; // under a window manager or not

TEST_P(HeldArrow, OneAnswerAtTheReleaseAndTwoQuickTapsAreTwo) {
    XSession::Options options;
    if (GetParam()) options.windowManager = {"openbox", "--sm-disable"};
    XSession x(options);
    ASSERT_TRUE(x.autoRepeat()) << "expected the server's default auto-repeat on";
    Running g(x);
    g.takeKeyboard(GetParam());
    const Pads pads(x, g.at);

    x.tap(XK_space);
    std::string trouble;
    const std::vector<int> first = watchTurn(pads, 1, 20s, trouble);
    ASSERT_TRUE(trouble.empty()) << trouble << ": expected the first turn's tone, got \"" << show(first) << "\"";
    const int pad = first.at(0);

    // Held 1.0 s while the game waits for the player: the server repeats the key all along.
    x.key(PadKeys[static_cast<std::size_t>(pad)], true);
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(pads.atRest(pad)) << "expected pad " << pad << " pressed while held, got " << pads.look(pad);
    std::this_thread::sleep_for(500ms);
    x.key(PadKeys[static_cast<std::size_t>(pad)], false);
    const Clock::time_point released = Clock::now();
    const bool rest = XSession::waitUntil([&] { return pads.atRest(pad); }, 10s);
    const long after = ms(Clock::now() - released);
    ASSERT_TRUE(rest) << "expected pad " << pad << " back at rest, got " << pads.look(pad) << " 10 s after the release";
    RecordProperty("release_to_rest_ms", static_cast<int>(after));
    EXPECT_LE(after, 600) << "ms from the release until pad " << pad << " shows at rest";

    // One answer counted: the turn was right, and the next one plays two tones.
    const std::vector<int> second = watchTurn(pads, 2, 20s, trouble);
    ASSERT_TRUE(trouble.empty()) << trouble << ": expected the second turn's two tones, got \"" << show(second) << "\"";
    ASSERT_EQ(second.at(0), pad) << "the second turn starts with the first turn's pad";

    // Two taps of the first pad's arrow 60 ms apart are two answers: the second answer is
    // right when the turn plays that pad twice (the third turn follows), else the game fails
    // (every pad lit at once).
    const unsigned long key = PadKeys[static_cast<std::size_t>(pad)];
    x.tap(key);
    std::this_thread::sleep_for(60ms);
    x.tap(key);
    if (second.at(1) == pad) {
        const std::vector<int> third = watchTurn(pads, 3, 20s, trouble);
        EXPECT_TRUE(trouble.empty() && third.size() == 3 && third[0] == pad && third[1] == pad)
            << trouble << ": expected the third turn \"" << pad << pad << "?\", got \"" << show(third) << "\"";
    } else {
        const bool failed = XSession::waitUntil([&] {
            for (int p = 0; p < 4; ++p)
                if (!pads.played(p)) return false;
            return true;
        }, 10s);
        EXPECT_TRUE(failed) << "expected the second tap of pad " << pad << " to answer wrong (turn \"" << show(second)
                            << "\") and the fail animation to light every pad";
    }
    EXPECT_TRUE(g.game.running()) << g.game.output();
}

INSTANTIATE_TEST_SUITE_P(WindowManager, HeldArrow, ::testing::Values(false, true),
                         [](const auto& p) { return wmName(p.param); });

struct FocusCase {
    unsigned long keysym;
    const char* name;
    Box button; // window px, the button whose pressed look the key shows
    bool windowManager;
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name << (c.windowManager ? " under openbox" : " without a window manager"); }

class FocusLeaves : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FocusLeaves, AKeyHeldWhileTheFocusMovesAwayDoesNotActOnRelease) {
    const FocusCase c = GetParam();
    XSession::Options options;
    if (c.windowManager) options.windowManager = {"openbox", "--sm-disable"};
    XSession x(options);
    Running g(x);
    OtherWindow other(x, {20, 20, 160, 120});
    ASSERT_TRUE(XSession::waitUntil([&] { return x.viewable(other.id()); }, 20s)) << "the test's own window shows";
    g.takeKeyboard(c.windowManager);

    const std::vector<std::uint32_t> up = x.grab(g.part(c.button));
    x.key(c.keysym, true);
    const bool pressed = XSession::waitUntil([&] { return x.grab(g.part(c.button)) != up; }, 5s);
    ASSERT_TRUE(pressed) << "expected the button's pressed look while " << c.name << " is held";
    other.focus();
    const bool moved = XSession::waitUntil([&] { return x.focus() == other.id(); }, 5s);
    x.key(c.keysym, false);
    ASSERT_TRUE(moved) << "expected the focus on the test's window, got window " << x.focus();

    // Nudges of the pointer over the game window keep its events coming meanwhile.
    const Box closed = x.geometry(g.window);
    std::string changed;
    for (int i = 0; i < 30 && changed.empty(); ++i) {
        x.moveTo(g.at.x + Bare.x + i % 7, g.at.y + Bare.y + 3);
        std::this_thread::sleep_for(100ms);
        if (!x.viewable(g.window)) changed = "the game window hid";
        else if (x.geometry(g.window) != closed) changed = "the game window went from " + std::to_string(closed.height) + " to " + std::to_string(x.geometry(g.window).height) + " px high";
        else if (findNamed(x, SplashName)) changed = "the power-off splash showed";
        else if (!g.game.running()) changed = "the program ended";
    }
    EXPECT_EQ(changed, "") << "expected nothing to happen for " << c.name << " released in the other window";
    EXPECT_TRUE(g.game.running()) << g.game.output();
}

INSTANTIATE_TEST_SUITE_P(Keys, FocusLeaves,
                         ::testing::Values(FocusCase{XK_Escape, "Escape", OffButton, false}, FocusCase{XK_Escape, "Escape", OffButton, true},
                                           FocusCase{XK_F1, "F1", HelpButton, false}, FocusCase{XK_F1, "F1", HelpButton, true}),
                         [](const auto& p) { return std::string(p.param.name) + wmName(p.param.windowManager); });

} // namespace
} // namespace e2e
