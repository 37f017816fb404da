// Power-off by Escape and dragging by a knob, with real input on a real X server.
#include "GameWindows.h"

#include "assets/Assets.h"
#include "platform/Picture.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <sys/wait.h>

namespace e2e {
namespace {

constexpr int ScreenW = 1024, ScreenH = 768; // px

// The program started and through its start-up: the splash gone, the game window 320 x 293.
struct Started {
    // Only a reference: the session must be declared before this object and outlive it.
    XSession& x;
    ChildProcess game;
    XWindow window = 0;

    // Throws instead of asserting, because gtest's fatal assertions cannot be used in a
    // constructor. The window alone is not enough: start-up counts as over once the splash is gone
    // and the size is 320 x 293, so tests begin from a settled state.
    explicit Started(XSession& session) : x(session), game(session.launch({MELODRIX_PROGRAM})) {
        const std::optional<XWindow> w = waitForNamed(x, GameName);
        if (!w) throw std::runtime_error("no game window: " + game.output());
        window = *w;
        const bool up = XSession::waitUntil([&] {
            const Box g = x.geometry(window);
            return !findNamed(x, SplashName) && g.width == 320 && g.height == 293;
        });
        if (!up) throw std::runtime_error("start-up did not end: " + game.output());
    }
    Box where() const { return x.geometry(window); }
};

// Text such as "392,295 239x178", so that a failed comparison prints both boxes readably.
std::string show(const Box& b) {
    return std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.width) + "x" + std::to_string(b.height);
}

// Follows the shutdown in order: the game window hides, the splash comes up at its smaller size,
// the process exits with status 0 and the splash is gone.
TEST(PowerOff, EscapeEndsTheProgramThroughTheCutDownSplash) {
    XSession x;
    Started s(x);
    const Box at = s.where();
    x.moveTo(at.x + 157, at.y + 35); // over the bare surface: the keys go to the game window
    x.tap(XK_Escape);

    EXPECT_TRUE(XSession::waitUntil([&] { return !x.viewable(s.window) || !x.exists(s.window); })) << "the game window hides";
    const std::optional<XWindow> splash = waitForNamed(x, SplashName);
    ASSERT_TRUE(splash) << s.game.output();
    // Centred by integer division: (1024 - 239) / 2 = 392 and (768 - 178) / 2 = 295.
    const Box cut{(ScreenW - 239) / 2, (ScreenH - 178) / 2, 239, 178};
    EXPECT_EQ(show(x.geometry(*splash)), show(cut));

    // The logo alone: neither "Loading..." nor a status line.
    if (const auto logo = platform::Picture::fromBmp(assets::bmp("logo"))) {
        // Read from the screen, not from the window, so anything lying over the splash would count
        // as a difference too.
        const std::vector<std::uint32_t> shown = x.grab(cut);
        long differ = 0;
        for (int py = 0; py < cut.height; ++py)
            for (int px = 0; px < cut.width; ++px)
                differ += shown[static_cast<std::size_t>(py * cut.width + px)] != logo->rgb(px, py) ? 1 : 0;
        EXPECT_EQ(differ, 0) << "pixels of the splash that are not the logo's";
    }

    // Empty if the process has not ended within 15 s; the exit code below means something only
    // after WIFEXITED holds.
    const std::optional<int> status = s.game.wait(15s);
    ASSERT_TRUE(status) << "still running";
    ASSERT_TRUE(WIFEXITED(*status)) << s.game.output();
    EXPECT_EQ(WEXITSTATUS(*status), 0) << s.game.output();
    EXPECT_FALSE(findNamed(x, SplashName));
}

class Drag : public ::testing::TestWithParam<bool> {}; // under a window manager or not

TEST_P(Drag, LeftDragOnAKnobMovesTheWindowAndItsShape) {
    XSession::Options options;
    if (GetParam()) options.windowManager = {"openbox", "--sm-disable"};
    XSession x(options);
    Started s(x);
    const Box from = s.where();
    // Shape rectangles are relative to the window's own origin, so the same list must come back
    // after the move.
    const std::vector<Box> shape = x.boundingShape(s.window);
    // The state is looked at only in the run with a window manager.
    if (GetParam()) {
        const std::vector<std::string> state = x.atoms(s.window, "_NET_WM_STATE");
        EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_SKIP_TASKBAR"), state.end()) << "no taskbar button";
    }

    // Knob 0 at 242,39 (27 x 27): press on its centre, move 60 right and 40 down, release.
    x.moveTo(from.x + 255, from.y + 52);
    // The pointer is on the knob's centre: 242 + 13 = 255 and 39 + 13 = 52.
    x.button(1, true);
    // Ten steps of 6 and 4 px add up to the 60 right and 40 down expected below. The pauses spread
    // the motion out, so the program can follow a drag in progress and not just one jump.
    for (int step = 1; step <= 10; ++step) {
        std::this_thread::sleep_for(20ms);
        x.moveTo(from.x + 255 + 6 * step, from.y + 52 + 4 * step);
    }
    std::this_thread::sleep_for(100ms);
    x.button(1, false);

    const Box to{from.x + 60, from.y + 40, 320, 293};
    EXPECT_TRUE(XSession::waitUntil([&] { return s.where() == to; }, 5s))
        << "from " << show(from) << " to " << show(s.where()) << ", wanted " << show(to);
    EXPECT_EQ(x.boundingShape(s.window), shape) << "the outline goes with the window";
    // Asks the server which window lies under two points: one on the device's surface, one in the
    // corner that the outline leaves out.
    EXPECT_TRUE(isOrContains(x, s.window, windowAt(x, to.x + 157, to.y + 35)));
    EXPECT_FALSE(isOrContains(x, s.window, windowAt(x, to.x + 3, to.y + 3))) << "outside the outline at the new place";

    // A right-button drag on the knob moves nothing.
    x.moveTo(to.x + 255, to.y + 52);
    x.button(3, true);
    x.moveTo(to.x + 300, to.y + 90);
    // Polling cannot show that nothing moves, since it would succeed at once. The fixed waits,
    // before and after the release, give a wrong move time to appear.
    std::this_thread::sleep_for(200ms);
    x.button(3, false);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(show(s.where()), show(to));
    EXPECT_TRUE(s.game.running()) << s.game.output();
}

// Runs the drag twice; the lambda turns the flag into a readable suffix for the test's name.
INSTANTIATE_TEST_SUITE_P(WindowManager, Drag, ::testing::Values(false, true),
                         [](const auto& p) { return std::string(p.param ? "UnderOpenbox" : "WithoutWindowManager"); });

} // namespace
} // namespace e2e
