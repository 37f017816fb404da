// Whole play on a real X server: the played pads are read off the window and answered with real
// clicks until the level display moves on; F1 opens and closes the bottom panel.
#include "GameWindows.h"
#include "PadLooks.h"

#include "assets/Assets.h"
#include "platform/Picture.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

constexpr Box LevelBox{73, 69, 40, 40};  // window px
constexpr int AppleX = 157, AppleY = 157; // window px, inside the centre button's 107..206 x 106..209

long differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    long n = std::abs(static_cast<long>(a.size()) - static_cast<long>(b.size()));
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
}

Box onScreen(const Box& window, const Box& part) { return {window.x + part.x, window.y + part.y, part.width, part.height}; }

std::vector<std::uint32_t> picture(const char* name) {
    std::vector<std::uint32_t> out;
    const auto p = platform::Picture::fromBmp(assets::bmp(name));
    if (!p) return out;
    for (int y = 0; y < p->height(); ++y)
        for (int x = 0; x < p->width(); ++x) out.push_back(p->rgb(x, y));
    return out;
}

// Saves the whole game window into the test's working folder; the file's name for the message.
std::string screenshot(const XSession& x, const Box& where, const std::string& what) {
    const std::filesystem::path file = std::filesystem::current_path() / ("play-" + what + ".png");
    x.savePng(where, file);
    return file.string();
}

// A real click on the pad's middle: press, a short hold, release. True once the pressed look
// has shown and gone again, that is once the press tone has played and the release was handled.
bool answer(const XSession& x, const Pads& pads, int pad, std::string& trouble) {
    x.moveTo(pads.centreX(pad), pads.centreY(pad));
    x.button(1, true);
    const bool pressed = XSession::waitUntil([&] { return !pads.atRest(pad); }, 10s);
    std::this_thread::sleep_for(50ms);
    x.button(1, false);
    if (!pressed) {
        trouble = "the pressed look did not show";
        return false;
    }
    if (!XSession::waitUntil([&] { return pads.atRest(pad); }, 10s)) {
        trouble = "the pressed look did not go";
        return false;
    }
    return true;
}

TEST(Play, FirstLevelAnsweredWithRealClicksMovesTheLevelDisplayOn) {
    const std::vector<std::uint32_t> level1 = picture("level_01"), level2 = picture("level_02");
    ASSERT_EQ(level1.size(), 40u * 40u) << "the level pictures";
    ASSERT_EQ(level2.size(), 40u * 40u);

    XSession x;
    ChildProcess game = x.launch({MELODRIX_PROGRAM});
    const std::optional<XWindow> w = waitForStartupEnd(x);
    ASSERT_TRUE(w) << "start-up did not end: " << game.output();
    const Box window = x.geometry(*w);
    const Box level = onScreen(window, LevelBox);
    // Load's last changes ("01", the background for the mask) show with its last repaint: wait
    // until the window shows "01" and holds still before taking it as the idle reference.
    std::vector<std::uint32_t> still = x.grab(window);
    const bool settled = XSession::waitUntil([&] {
        std::this_thread::sleep_for(100ms);
        std::vector<std::uint32_t> now = x.grab(window);
        const bool same = now == still;
        still = std::move(now);
        return same && x.grab(level) == level1;
    });
    const std::vector<std::uint32_t> levelBefore = x.grab(level);
    ASSERT_TRUE(settled) << "expected the level display \"01\" at start, got " << differing(levelBefore, level1)
                         << " of 1600 pixels unlike it; screenshot " << screenshot(x, window, "start");
    const Pads pads(x, window);

    x.click(window.x + AppleX, window.y + AppleY);
    std::vector<int> played;
    for (std::size_t turn = 1; turn <= 5; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        std::string trouble;
        const std::vector<int> seen = watchTurn(pads, turn, 20s, trouble);
        ASSERT_TRUE(trouble.empty()) << trouble << ": expected " << turn << " tones, got \"" << show(seen)
                                     << "\"; screenshot " << screenshot(x, window, "turn" + std::to_string(turn));
        // Each turn plays the sequence from its start, one tone longer than the turn before.
        ASSERT_EQ(show({seen.begin(), seen.end() - 1}), show(played)) << "the turn's start, expected the last turn's pads";
        played = seen;
        for (int pad : played) {
            ASSERT_TRUE(answer(x, pads, pad, trouble))
                << trouble << " on pad " << pad << " (idle " << pads.idle(pad) << ", got " << pads.look(pad)
                << "); screenshot " << screenshot(x, window, "answer" + std::to_string(turn));
        }
    }

    // A 1 s pause, the fanfare with the 3.2 s win show, then "02".
    const bool moved = XSession::waitUntil([&] { return x.grab(level) == level2; }, 30s);
    const std::vector<std::uint32_t> levelAfter = x.grab(level);
    EXPECT_TRUE(moved) << "expected the level display \"02\", got " << differing(levelAfter, levelBefore)
                       << " of 1600 pixels changed from \"01\" and " << differing(levelAfter, level2) << " unlike \"02\""
                       << "; screenshot " << screenshot(x, window, "level");

    // The next level starts by itself with its first tone.
    std::string trouble;
    const std::vector<int> next = watchTurn(pads, 1, 20s, trouble);
    EXPECT_TRUE(trouble.empty()) << trouble << ": expected the next level's first tone, got \"" << show(next)
                                 << "\"; screenshot " << screenshot(x, window, "next");
    EXPECT_TRUE(game.running()) << game.output();
}

TEST(Panel, F1OpensThePanelTo320x423AndClosesIt) {
    XSession x;
    ChildProcess game = x.launch({MELODRIX_PROGRAM});
    const std::optional<XWindow> w = waitForStartupEnd(x);
    ASSERT_TRUE(w) << "start-up did not end: " << game.output();
    const Box closed = x.geometry(*w);
    const Box open{closed.x, closed.y, 320, 423};
    const Box panel{closed.x + 4, closed.y + 295, 311, 125}; // the plate, x 4..314, rows 295..419
    const std::vector<std::uint32_t> under = x.grab(panel);

    x.moveTo(closed.x + 157, closed.y + 35); // over the bare surface: the keys go to the game window
    x.tap(XK_F1);
    EXPECT_TRUE(XSession::waitUntil([&] { return x.geometry(*w) == open; }))
        << "expected " << open << ", got " << x.geometry(*w) << "; screenshot " << screenshot(x, open, "open");
    // The panel shows where the screen showed what lay under the window.
    const bool drawn = XSession::waitUntil([&] {
        return differing(x.grab(panel), under) > static_cast<long>(under.size()) * 8 / 10;
    }, 5s);
    EXPECT_TRUE(drawn) << "the bottom panel is drawn; screenshot " << screenshot(x, open, "panel");

    x.tap(XK_F1);
    EXPECT_TRUE(XSession::waitUntil([&] { return x.geometry(*w) == closed; }))
        << "expected " << closed << ", got " << x.geometry(*w) << "; screenshot " << screenshot(x, open, "closed");
    EXPECT_TRUE(XSession::waitUntil([&] { return x.grab(panel) == under; }, 5s))
        << "the screen under the closed panel shows what it showed before; screenshot " << screenshot(x, open, "under");
    EXPECT_TRUE(game.running()) << game.output();
}

} // namespace
} // namespace e2e
