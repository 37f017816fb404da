/*
 * Drives a window system without a display on a virtual clock: input posted with a due time comes
 * back from waitEvent in time order and moves the clock, and windows report focus by id.
 */
#include "platform/HeadlessWindowSystem.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(HeadlessWindowSystem, InputArrivesInTimeOrderAndIdleTimeAdvancesTheClock) {
    VirtualClock clock;
    HeadlessWindowSystem ws(clock);
    ws.keyDown(1, vk::Space, 300);
    ws.keyDown(1, vk::Up, 100);
    ws.keyUp(1, vk::Up, 100); // same time: after the key-down posted before it
    auto a = ws.waitEvent();
    auto b = ws.waitEvent();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->key, vk::Up);
    EXPECT_EQ(a->type, EventType::KeyDown);
    EXPECT_EQ(b->type, EventType::KeyUp);
    EXPECT_EQ(clock.now(), 100u);
    // Takes the clock from 100 to 600, past the 300 at which Space is due.
    clock.sleep(500); // a handler blocks past the next input's time
    auto c = ws.waitEvent();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->key, vk::Space);
    EXPECT_EQ(clock.now(), 600u) << "input that came during a pause waits, the clock does not go back";
    EXPECT_FALSE(ws.waitEvent());
}

TEST(HeadlessWindowSystem, WindowsRecordFocusAndForgetItWhenDestroyed) {
    VirtualClock clock;
    HeadlessWindowSystem ws(clock);
    auto w = ws.createWindow({"a", {10, 10}, true});
    auto v = ws.createWindow({"b", {10, 10}, true});
    w->focus();
    EXPECT_EQ(ws.focused(), w->id());
    v->focus();
    EXPECT_EQ(ws.focused(), v->id());
    // Keeps the id, since v holds no window after the reset.
    WindowId gone = v->id();
    v.reset();
    EXPECT_EQ(ws.focused(), 0u);
    EXPECT_EQ(ws.window(gone), nullptr);
}
