// Real input through XTEST, as the events the forms get.
#include "SdlOnX.h"


#include <X11/keysym.h>

#include <csignal>
#include <cstdlib>

namespace platform {
namespace {

using e2e::Box;
using namespace std::chrono_literals;

TEST_F(SdlOnX, ShowingAWindowAsksForAPaint) {
    auto w = shown({100, 500, 50, 50});
    const Event e = next({EventType::Expose});
    EXPECT_EQ(e.type, EventType::Expose) << typeName(e.type);
    EXPECT_EQ(e.window, w->id());
}

struct ClickCase {
    int xButton;
    std::int16_t button;
};

TEST_F(SdlOnX, ButtonsGiveDownAndUpInWindowCoordinates) {
    auto w = shown({100, 100, 200, 100});
    for (ClickCase c : {ClickCase{1, button::Left}, ClickCase{3, button::Right}, ClickCase{2, button::Middle}}) {
        SCOPED_TRACE(c.xButton);
        x().moveTo(100 + 30, 100 + 40);
        x().button(c.xButton, true);
        Event down = next({EventType::MouseDown});
        EXPECT_EQ(down.type, EventType::MouseDown) << typeName(down.type);
        EXPECT_EQ(down.window, w->id());
        EXPECT_EQ(down.button, c.button);
        EXPECT_EQ(down.buttons, c.button);
        EXPECT_EQ(down.x, 30);
        EXPECT_EQ(down.y, 40);
        x().moveTo(100 + 250, 100 + 40); // outside: the press holds the pointer
        Event move = next({EventType::MouseMove});
        EXPECT_EQ(move.window, w->id());
        EXPECT_EQ(move.x, 250);
        EXPECT_EQ(move.buttons, c.button);
        x().button(c.xButton, false);
        Event up = next({EventType::MouseUp});
        EXPECT_EQ(up.type, EventType::MouseUp) << typeName(up.type);
        EXPECT_EQ(up.button, c.button);
        EXPECT_EQ(up.buttons, 0);
        std::this_thread::sleep_for(600ms); // no double click with the next one
    }
}

TEST_F(SdlOnX, TheShiftStateComesWithTheMouse) {
    auto w = shown({100, 100, 200, 100});
    x().key(XK_Shift_L, true);
    x().key(XK_Control_L, true);
    x().click(100 + 10, 100 + 10);
    const Event down = next({EventType::MouseDown});
    x().key(XK_Control_L, false);
    x().key(XK_Shift_L, false);
    EXPECT_EQ(down.shift, shift::Shift | shift::Ctrl);
}

TEST_F(SdlOnX, ASecondQuickClickAddsADoubleClickAfterItsMouseDown) {
    auto w = shown({100, 100, 200, 100});
    x().click(100 + 50, 100 + 50);
    x().click(100 + 50, 100 + 50);
    std::vector<EventType> got;
    for (int i = 0; i < 5; ++i)
        got.push_back(next({EventType::MouseDown, EventType::MouseUp, EventType::DoubleClick}).type);
    const std::vector<EventType> want = {EventType::MouseDown, EventType::MouseUp, EventType::MouseDown,
                                         EventType::DoubleClick, EventType::MouseUp};
    EXPECT_EQ(got, want);
}

TEST_P(SdlOnXWithOrWithoutWm, KeysGiveWindowsCodesAndTheShiftState) {
    auto w = shown({100, 100, 200, 100});
    w->focus();
    ASSERT_TRUE(e2e::XSession::waitUntil([&] { return x().focus() == w->xWindow(); }));
    struct KeyCase {
        unsigned long keysym;
        std::int16_t code;
    };
    for (KeyCase k : {KeyCase{XK_Up, vk::Up}, KeyCase{XK_Left, vk::Left}, KeyCase{XK_space, vk::Space},
                      KeyCase{XK_F1, vk::F1}, KeyCase{XK_F4, vk::F4}, KeyCase{XK_Escape, vk::Escape},
                      KeyCase{XK_a, 'A'}, KeyCase{XK_7, '7'}}) {
        x().tap(k.keysym);
        const Event down = next({EventType::KeyDown});
        EXPECT_EQ(down.type, EventType::KeyDown) << typeName(down.type);
        EXPECT_EQ(down.window, w->id());
        EXPECT_EQ(down.key, k.code);
        EXPECT_EQ(down.shift, 0);
        const Event up = next({EventType::KeyUp});
        EXPECT_EQ(up.key, k.code);
    }
    x().key(XK_Shift_L, true);
    x().tap(XK_Down);
    x().key(XK_Shift_L, false);
    Event e = next({EventType::KeyDown});
    EXPECT_EQ(e.key, vk::Shift);
    EXPECT_EQ(e.shift, shift::Shift);
    e = next({EventType::KeyDown});
    EXPECT_EQ(e.key, vk::Down);
    EXPECT_EQ(e.shift, shift::Shift);
}

TEST_F(SdlOnX, AHeldKeyRepeatsItsKeyDownAndSendsOneKeyUp) {
    auto w = shown({100, 100, 200, 100});
    w->focus();
    ASSERT_TRUE(e2e::XSession::waitUntil([&] { return x().focus() == w->xWindow(); }));
    x().key(XK_Right, true);
    std::this_thread::sleep_for(1200ms); // past the server's repeat delay
    x().key(XK_Right, false);
    int downs = 0, ups = 0;
    for (;;) {
        const Event e = next({EventType::KeyDown, EventType::KeyUp});
        if (e.type == EventType::KeyDown) {
            EXPECT_EQ(e.key, vk::Right);
            ++downs;
        } else {
            EXPECT_EQ(e.type, EventType::KeyUp) << typeName(e.type);
            ++ups;
            break;
        }
    }
    EXPECT_GE(downs, 2);
    EXPECT_EQ(ups, 1);
}

TEST_F(SdlOnX, SigtermBecomesQuit) {
    auto w = shown({100, 100, 50, 50});
    std::raise(SIGTERM);
    const Event e = next({EventType::Quit}, 5s);
    EXPECT_EQ(e.type, EventType::Quit);
    EXPECT_EQ(e.window, 0u);
}

TEST_F(SdlOnX, InputForAWindowThatHasGoneIsDropped) {
    auto a = shown({100, 100, 100, 100});
    auto b = shown({300, 100, 100, 100});
    x().click(100 + 50, 100 + 50);
    x().sync();
    std::this_thread::sleep_for(100ms);
    const WindowId gone = a->id();
    a.reset();
    x().click(300 + 50, 100 + 50);
    const Event e = next({EventType::MouseDown});
    EXPECT_EQ(e.type, EventType::MouseDown) << typeName(e.type);
    EXPECT_NE(e.window, gone);
    EXPECT_EQ(e.window, b->id());
}

} // namespace
} // namespace platform
