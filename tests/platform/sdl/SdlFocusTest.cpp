// Activation and showing behind another window, as X shows them, with and without openbox.
#include "SdlOnX.h"

#include <chrono>

namespace platform {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t Red = 0xFFE01010u, Blue = 0xFF1010E0u; // ARGB

TEST_P(SdlOnXWithOrWithoutWm, FocusActivatesTheWindowAndBringsItToTheFront) {
    auto a = shown({100, 100, 200, 100}, Red);
    auto b = shown({150, 120, 200, 100}, Blue); // over a's right part
    struct Step {
        SdlWindow* window;
        std::uint32_t overlap; // 0xRRGGBB of the shared part once it is in front
    };
    for (const Step& s : {Step{a.get(), Red & 0xFFFFFFu}, Step{b.get(), Blue & 0xFFFFFFu}, Step{a.get(), Red & 0xFFFFFFu}}) {
        s.window->focus();
        EXPECT_TRUE(e2e::XSession::waitUntil([&] { return x().focus() == s.window->xWindow(); }, 5s))
            << "expected the focus on 0x" << std::hex << s.window->xWindow() << ", got 0x" << x().focus();
        EXPECT_TRUE(s.window->hasFocus());
        EXPECT_FALSE((s.window == a.get() ? b : a)->hasFocus());
        const Image look(200, 100, s.overlap | 0xFF000000u);
        EXPECT_TRUE(e2e::XSession::waitUntil([&] {
            s.window->present(look); // what the form does on the expose of the raised part
            return x().pixel(200, 150) == s.overlap;
        }, 5s))
            << "expected 0x" << std::hex << s.overlap << " in front, got 0x" << x().pixel(200, 150);
    }
    a->setVisible(false);
    EXPECT_FALSE(a->hasFocus()) << "a hidden window holds no focus";
}

TEST_P(SdlOnXWithOrWithoutWm, AWindowShownBehindStaysUnderTheFrontWhichKeepsTheFocus) {
    auto front = shown({100, 100, 200, 100}, Red);
    front->focus();
    ASSERT_TRUE(e2e::XSession::waitUntil([&] { return front->hasFocus(); }, 5s));

    auto back = window({150, 120, 200, 150});
    back->present(Image(200, 150, Blue));
    back->showBehind(*front);
    ASSERT_TRUE(e2e::XSession::waitUntil([&] { return x().viewable(back->xWindow()); }));
    // Read from the moment it maps: the shared part never shows the back window.
    long reads = 0, covered = 0;
    const auto until = std::chrono::steady_clock::now() + 500ms;
    while (std::chrono::steady_clock::now() < until) {
        ++reads;
        covered += x().pixel(200, 150) != (Red & 0xFFFFFFu) ? 1 : 0;
    }
    EXPECT_EQ(covered, 0) << "reads of the shared part that did not show the front window, of " << reads;
    EXPECT_TRUE(e2e::XSession::waitUntil([&] { return x().pixel(250, 250) == (Blue & 0xFFFFFFu); }, 5s))
        << "the back window shows where nothing covers it, got 0x" << std::hex << x().pixel(250, 250);
    EXPECT_EQ(x().focus(), front->xWindow()) << "the front window keeps the focus";

    // Once activated, the back window may come in front.
    back->focus();
    EXPECT_TRUE(e2e::XSession::waitUntil([&] {
        back->present(Image(200, 150, Blue)); // what the form does on the expose of the raised part
        return x().pixel(200, 150) == (Blue & 0xFFFFFFu);
    }, 5s))
        << "got 0x" << std::hex << x().pixel(200, 150);
    EXPECT_TRUE(e2e::XSession::waitUntil([&] { return back->hasFocus(); }, 5s));
}

} // namespace
} // namespace platform
