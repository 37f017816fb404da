// Real input through XTEST, as the events the forms get.
#include "SdlOnX.h"

#include "OtherWindow.h"

#include <functional>
#include <string>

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

// Pairs the X server's button number with the code the form's event must carry.
struct ClickCase {
    int xButton;
    std::int16_t button;
};

TEST_F(SdlOnX, ButtonsGiveDownAndUpInWindowCoordinates) {
    auto w = shown({100, 100, 200, 100});
    // X counts the middle button as 2 and the right one as 3, so the two sides of each pair do not
    // follow the same order.
    for (ClickCase c : {ClickCase{1, button::Left}, ClickCase{3, button::Right}, ClickCase{2, button::Middle}}) {
        SCOPED_TRACE(c.xButton);
        x().moveTo(100 + 30, 100 + 40);
        x().button(c.xButton, true);
        Event down = next({EventType::MouseDown});
        EXPECT_EQ(down.type, EventType::MouseDown) << typeName(down.type);
        EXPECT_EQ(down.window, w->id());
        EXPECT_EQ(down.button, c.button);
        // `button` names the one that changed and `buttons` those held after the change: the
        // pressed button is in it on the way down, and it is 0 after the release.
        EXPECT_EQ(down.buttons, c.button);
        EXPECT_EQ(down.x, 30);
        EXPECT_EQ(down.y, 40);
        x().moveTo(100 + 250, 100 + 40); // outside: the press holds the pointer
        Event move = next({EventType::MouseMove});
        EXPECT_EQ(move.window, w->id());
        // The window is 200 wide, so 250 is past its right edge; the position is neither clipped
        // nor given to another window.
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
    // The event is read before the keys are released, so both modifiers are still down whether the
    // state is taken at the click or on delivery.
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
    // Two clicks make four button events, and the double click is the fifth. It comes between the
    // second press and its release, not after the whole click.
    for (int i = 0; i < 5; ++i)
        got.push_back(next({EventType::MouseDown, EventType::MouseUp, EventType::DoubleClick}).type);
    const std::vector<EventType> want = {EventType::MouseDown, EventType::MouseUp, EventType::MouseDown,
                                         EventType::DoubleClick, EventType::MouseUp};
    EXPECT_EQ(got, want);
}

TEST_P(SdlOnXWithOrWithoutWm, KeysGiveWindowsCodesAndTheShiftState) {
    auto w = shown({100, 100, 200, 100});
    w->focus();
    // Key events go to the window that holds the focus, and the focus moves with some delay, so
    // typing before this wait could miss the window.
    ASSERT_TRUE(e2e::XSession::waitUntil([&] { return x().focus() == w->xWindow(); }));
    struct KeyCase {
        unsigned long keysym;
        std::int16_t code;
    };
    // Letters and digits give the code of the key, not the character typed: an unshifted a arrives
    // as 'A' with a shift state of 0.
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
    // Shift is a key too, so its own key-down arrives before that of Down, and its shift state
    // already includes Shift.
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
    // Without the server's repeat there would be a single key-down, and the count below would fail
    // for a reason outside the program.
    ASSERT_TRUE(x().autoRepeat()) << "expected the server's auto-repeat on";
    // Taken as they come, every repeat is a key-down of its own.
    x().key(XK_Right, true);
    const auto until = std::chrono::steady_clock::now() + 1200ms; // past the server's repeat delay
    int downs = 0, ups = 0;
    while (std::chrono::steady_clock::now() < until) {
        // The key is held through the whole loop, so a key-up here would mean that a repeat was
        // passed on as a release and a new press.
        const Event e = next({EventType::KeyDown, EventType::KeyUp}, 2s);
        ASSERT_EQ(e.type, EventType::KeyDown) << typeName(e.type);
        EXPECT_EQ(e.key, vk::Right);
        ++downs;
    }
    x().key(XK_Right, false);
    // Repeats made just before the release may still be queued, so key-downs are counted until the
    // key-up arrives.
    for (;;) {
        const Event e = next({EventType::KeyDown, EventType::KeyUp});
        if (e.type == EventType::KeyDown) {
            ++downs;
        } else {
            EXPECT_EQ(e.type, EventType::KeyUp) << typeName(e.type);
            ++ups;
            break;
        }
    }
    EXPECT_GE(downs, 5) << "expected the first key-down and its repeats";
    EXPECT_EQ(ups, 1);
}

// The key events that reach the window, written as "d37 u37".
std::string keysUntilQuiet(const std::function<Event(std::chrono::milliseconds)>& next) {
    // Collection ends at a Quit, which the callers rely on getting when 500 ms pass without a key
    // event. Codes are written in decimal, so Up pressed and released reads "d38 u38".
    std::string out;
    for (;;) {
        const Event e = next(500ms);
        if (e.type == EventType::Quit) return out;
        if (!out.empty()) out += ' ';
        out += (e.type == EventType::KeyDown ? "d" : "u") + std::to_string(e.key);
    }
}

TEST_F(SdlOnX, RepeatsMadeWhileTheProgramIsBusyComeAsOneKeyDown) {
    auto w = shown({100, 100, 200, 100});
    w->focus();
    ASSERT_TRUE(e2e::XSession::waitUntil([&] { return x().focus() == w->xWindow(); }));
    ASSERT_TRUE(x().autoRepeat()) << "expected the server's auto-repeat on";
    // Wraps the fixture's next() so that keysUntilQuiet, a free function, can call it with key
    // events as the filter.
    const auto keys = [&](std::chrono::milliseconds quiet) { return next({EventType::KeyDown, EventType::KeyUp}, quiet); };

    // Nothing read while the key is held: the repeats queue behind the first key-down.
    x().key(XK_Up, true);
    // The sleep stands for a busy program: nothing takes events off the queue, so the first
    // key-down is still there for the repeats to join.
    std::this_thread::sleep_for(1200ms);
    x().key(XK_Up, false);
    EXPECT_EQ(keysUntilQuiet(keys), "d38 u38");

    // Two quick taps are two presses, whatever waits.
    x().tap(XK_Up);
    // Nothing is read between the taps either, yet the first key-up stands between the two presses
    // and the second is a press, not a repeat, so all four events come through.
    std::this_thread::sleep_for(60ms);
    x().tap(XK_Up);
    EXPECT_EQ(keysUntilQuiet(keys), "d38 u38 d38 u38");

    // Two keys held together: one key-down each, the releases in their order.
    x().key(XK_Left, true);
    x().key(XK_Down, true);
    // X repeats the key pressed last, so it is Down that goes on repeating here. Its repeats join
    // its own key-down, 40, and leave that of Left, 37, alone.
    std::this_thread::sleep_for(1200ms);
    x().key(XK_Down, false);
    x().key(XK_Left, false);
    EXPECT_EQ(keysUntilQuiet(keys), "d37 d40 u40 u37");
}

TEST_P(SdlOnXWithOrWithoutWm, AKeyReleasedAfterTheFocusLeftSendsNoKeyUp) {
    auto w = shown({100, 100, 200, 100});
    w->focus();
    ASSERT_TRUE(e2e::XSession::waitUntil([&] { return x().focus() == w->xWindow(); }));
    x().key(XK_Escape, true);
    // The key-down has to be read before the focus moves, so that the program knows the key as
    // held when it loses the focus.
    const Event down = next({EventType::KeyDown});
    ASSERT_EQ(down.type, EventType::KeyDown) << typeName(down.type);
    ASSERT_EQ(down.key, vk::Escape);

    // Placed at x 500, clear of the first window, which spans 100 to 300, so that the pointer
    // moves below still reach that one.
    e2e::OtherWindow other(x(), {500, 100, 200, 100});
    ASSERT_TRUE(e2e::XSession::waitUntil([&] { return x().viewable(other.id()); })) << "the test's own window shows";
    other.focus();
    ASSERT_TRUE(e2e::XSession::waitUntil([&] { return x().focus() == other.id(); })) << "the focus moves to it";
    x().key(XK_Escape, false);

    // SDL lets the window go once it has taken the focus change in; keep it busy with moves
    // over the window until then, and then a little longer.
    std::string got;
    const auto until = std::chrono::steady_clock::now() + 5s;
    int moves = 0;
    while (std::chrono::steady_clock::now() < until && SDL_GetKeyboardFocus() == w->sdl()) {
        // The x position runs through 150 to 169, so each step is a real move and stays inside the
        // window.
        x().moveTo(150 + (++moves % 20), 150);
        const Event e = next({EventType::KeyUp, EventType::MouseMove}, 200ms);
        if (e.type == EventType::KeyUp) got += "KeyUp " + std::to_string(e.key) + " ";
    }
    // The loop also ends after 5 s, so this tells a focus change that SDL saw from a wait that ran
    // out.
    EXPECT_NE(SDL_GetKeyboardFocus(), w->sdl()) << "expected SDL to see the focus leave";
    // A key-up could still follow the focus change, so 700 ms more are given for one to appear.
    const Event after = next({EventType::KeyUp}, 700ms);
    if (after.type == EventType::KeyUp) got += "KeyUp " + std::to_string(after.key);
    EXPECT_EQ(got, "") << "expected no key-up for the key released in the other window";

    // Back in the window, a key is pressed and released there as ever.
    w->focus();
    ASSERT_TRUE(e2e::XSession::waitUntil([&] { return x().focus() == w->xWindow(); }));
    x().tap(XK_Escape);
    const Event up = next({EventType::KeyUp});
    EXPECT_EQ(up.type, EventType::KeyUp) << typeName(up.type);
    EXPECT_EQ(up.key, vk::Escape);
}

TEST_F(SdlOnX, TheKeypadArrowsAreArrowsWithNumLockOffAndDigitsWithItOn) {
    auto w = shown({100, 100, 200, 100});
    w->focus();
    ASSERT_TRUE(e2e::XSession::waitUntil([&] { return x().focus() == w->xWindow(); }));
    struct PadKey {
        unsigned long keysym;
        const char* name;
        std::int16_t off; // Num Lock off
        std::int16_t on;  // Num Lock on
    };
    // The digit codes are 96 plus the digit: 8 gives 104, 6 gives 102, 2 gives 98 and 4 gives 100.
    const PadKey keys[] = {{XK_KP_8, "KP 8", vk::Up, 104}, {XK_KP_6, "KP 6", vk::Right, 102},
                            {XK_KP_2, "KP 2", vk::Down, 98}, {XK_KP_4, "KP 4", vk::Left, 100}};
    // The third pass checks the way back and leaves Num Lock off.
    for (bool numLock : {false, true, false}) {
        // A tap toggles Num Lock, so it is sent only when the present state differs from the
        // wanted one. Waiting for its key-up also gets its key-down out of the way of the checks
        // below and lets SDL take in the new state.
        if (numLock != ((SDL_GetModState() & KMOD_NUM) != 0)) {
            x().tap(XK_Num_Lock);
            EXPECT_EQ(next({EventType::KeyUp}).key, 144) << "Num Lock";
        }
        for (const PadKey& k : keys) {
            x().tap(k.keysym);
            const Event down = next({EventType::KeyDown});
            const Event up = next({EventType::KeyUp});
            const std::int16_t want = numLock ? k.on : k.off;
            EXPECT_EQ(down.key, want) << k.name << (numLock ? ", Num Lock on" : ", Num Lock off");
            EXPECT_EQ(up.key, want) << k.name;
        }
    }
}

TEST_F(SdlOnX, SigtermBecomesQuit) {
    auto w = shown({100, 100, 50, 50});
    // The signal goes to the test process itself. SDL's handler turns it into a quit event;
    // without a handler the process would end here.
    std::raise(SIGTERM);
    const Event e = next({EventType::Quit}, 5s);
    EXPECT_EQ(e.type, EventType::Quit);
    // A quit belongs to no window, hence the id 0.
    EXPECT_EQ(e.window, 0u);
}

TEST_F(SdlOnX, InputForAWindowThatHasGoneIsDropped) {
    auto a = shown({100, 100, 100, 100});
    auto b = shown({300, 100, 100, 100});
    x().click(100 + 50, 100 + 50);
    x().sync();
    // Gives the click time to arrive while its window still exists; nothing reads it before the
    // window goes.
    std::this_thread::sleep_for(100ms);
    // The id is kept because the window object is destroyed on the next line.
    const WindowId gone = a->id();
    a.reset();
    x().click(300 + 50, 100 + 50);
    // The click on the first window came earlier, so if it were still queued, it would be the one
    // returned here.
    const Event e = next({EventType::MouseDown});
    EXPECT_EQ(e.type, EventType::MouseDown) << typeName(e.type);
    EXPECT_NE(e.window, gone);
    EXPECT_EQ(e.window, b->id());
}

} // namespace
} // namespace platform
