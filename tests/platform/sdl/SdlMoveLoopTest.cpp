// The move loop and tooltips, with and without a window manager.
#include "SdlOnX.h"

#include "platform/sdl/TtfTextRenderer.h"

#include <X11/keysym.h>

#include <csignal>
#include <cstdlib>

namespace platform {
namespace {

using e2e::Box;
using namespace std::chrono_literals;

// The window starts with its top left at (200, 150). The pointer then travels (60, 30) with the
// button down, so the window must end at (260, 180), with its outline and pixels intact.
TEST_P(SdlOnXWithOrWithoutWm, TheMoveLoopFollowsThePointerUntilTheLeftButtonIsUp) {
    auto w = window({200, 150, 200, 100});
    w->setOutline(knobbed());
    w->present(Image(200, 100, 0xFF00FF00u));
    w->setVisible(true);
    ASSERT_TRUE(e2e::XSession::waitUntil([&] { return x().viewable(w->xWindow()); }));
    // Screen coordinates: the window's origin plus (100, 50), its middle, which lies inside the
    // outline's wide band.
    x().moveTo(200 + 100, 150 + 50);
    x().button(1, true);
    ASSERT_EQ(next({EventType::MouseDown}).type, EventType::MouseDown);
    // moveLoop() blocks this thread, so a second one plays the hand. Ten steps of (6, 3) take the
    // pointer from (300, 200) to (360, 230).
    std::thread hand([&] {
        for (int i = 1; i <= 10; ++i) {
            std::this_thread::sleep_for(20ms);
            x().moveTo(200 + 100 + 6 * i, 150 + 50 + 3 * i);
        }
        // Leaves the loop time to take up the last step before the button goes up.
        std::this_thread::sleep_for(50ms);
        x().button(1, false);
        x().moveTo(600, 500); // at once after the release: the window stays
    });
    system_->moveLoop(*w);
    hand.join();
    EXPECT_EQ(w->position(), (Point{260, 180}));
    EXPECT_EQ(x().geometry(w->xWindow()), (Box{260, 180, 200, 100}));
    // (5, 5) is in a corner that knobbed() leaves out, so a plain rectangle would contain it.
    EXPECT_FALSE(e2e::contains(x().boundingShape(w->xWindow()), 5, 5)) << "the outline was lost";
    EXPECT_EQ(x().pixel(260 + 100, 180 + 50), 0x00FF00u);
    const Event up = next({EventType::MouseUp});
    EXPECT_EQ(up.type, EventType::MouseUp) << "the release after the move";
}

TEST_P(SdlOnXWithOrWithoutWm, TheMoveLoopReturnsAtOnceWhenTheButtonIsAlreadyUp) {
    auto w = shown({200, 150, 200, 100});
    // The release has been received before the loop starts. The pointer then moves on to (350,
    // 240), which would drag the window if the loop followed it with no button down.
    x().click(200 + 100, 150 + 50);
    ASSERT_EQ(next({EventType::MouseUp}).type, EventType::MouseUp);
    x().moveTo(200 + 150, 150 + 90);
    system_->moveLoop(*w);
    EXPECT_EQ(w->position(), (Point{200, 150}));
}

TEST_P(SdlOnXWithOrWithoutWm, ATooltipShowsAfterARestAndGoesWhenThePointerLeaves) {
    TtfTextRenderer text;
    system_->setTextRenderer(&text);
    auto w = shown({100, 100, 300, 200});
    // The area is in window coordinates. The pointer goes to (10, 160) in the window, inside x 0
    // to 26 and y 148 to 174.
    w->setTooltips({{Rect{0, 148, 27, 27}, "Left click to move."}});
    w->focus();
    ASSERT_TRUE(e2e::XSession::waitUntil([&] { return x().focus() == w->xWindow(); }));
    x().moveTo(100 + 10, 100 + 160);
    // Moves queued from earlier are taken off first, so that the next MouseMove after this loop is
    // the one that leaves the area.
    for (Event e; e.x != 10 || e.y != 160;) {
        e = next({EventType::MouseMove});
        ASSERT_EQ(e.type, EventType::MouseMove) << typeName(e.type);
    }

    // While this thread waits for input, another looks at the screen, then moves the pointer away.
    std::optional<e2e::XWindow> tip;
    Box where;
    std::uint32_t inside = 0, edge = 0;
    e2e::XWindow focusWhileShown = 0;
    std::thread look([&] {
        tip = x().waitForWindow("tooltip", 5s);
        if (tip) {
            where = x().geometry(*tip);
            inside = x().pixel(where.x + 2, where.y + where.height - 3);
            edge = x().pixel(where.x, where.y);
            focusWhileShown = x().focus();
        }
        // Done even when no tip came, since this move is what ends the wait in next() below.
        x().moveTo(100 + 200, 100 + 100);
    });
    const Event away = next({EventType::MouseMove});
    // The thread writes tip, where and the pixels, so they are read only after the join.
    look.join();
    ASSERT_TRUE(tip) << "no tooltip within 5 s";
    EXPECT_EQ(away.x, 200);
    // The pointer rests at screen y 260, so the tip has to start at 270 or lower.
    EXPECT_GE(where.y, 100 + 160 + 10) << "the tip covers the pointer";
    EXPECT_GT(where.width, 60);
    EXPECT_EQ(inside, SdlTooltip::paper & 0xFFFFFFu);
    EXPECT_EQ(edge, SdlTooltip::border & 0xFFFFFFu);
    EXPECT_EQ(focusWhileShown, w->xWindow()) << "the tooltip took the focus";
    EXPECT_TRUE(e2e::XSession::waitUntil([&] { return !x().viewable(*tip); })) << "the tip stays after the pointer left";
    system_->setTextRenderer(nullptr);
}

} // namespace
} // namespace platform
