/*
 * Checks that a left press on a knob drags its window, on a headless window system that plays back
 * scripted pointer steps. A test scripts the drag first, then queues mouse events, which are
 * handled in toolkit.run(); the last test calls DragWindow directly instead. Times come from the
 * virtual clock, so the logged moments are exact.
 */
#include "shape/DragWindow.h"

#include "platform/Toolkit.h"
#include "tests/shape/RecordingWindowSystem.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A 100 × 100 window with a knob at 10,10 (20 × 20) that drags it, and a button beside it.
struct DragFixture : ::testing::Test {
    // The order of these members matters, as each is built on earlier ones. The toolkit talks to
    // ws, which records, while the tests feed input to and read results from the headless system
    // beneath it.
    VirtualClock clock;
    HeadlessWindowSystem headless{clock, {800, 600}};
    shapetest::RecordingWindowSystem ws{headless, clock};
    Toolkit toolkit{ws, clock};
    Form form{toolkit, {"drag", {100, 100}, 0x808080}};
    Control& knob = form.addControl(ControlKind::PictureWindow, "knob", {10, 10, 20, 20});
    Control& button = form.addControl(ControlKind::PictureWindow, "button", {50, 10, 20, 20});
    int buttonUps = 0;

    void SetUp() override {
        knob.onMouseDown = [this](const MouseArgs& a) { shape::MoveitMouseDown(form, a); };
        button.onMouseUp = [this](const MouseArgs&) { ++buttonUps; };
        form.show(); // centred: 350, 250
        // Drops what showing the form logged, so the tests see only entries from their own input.
        ws.log().clear();
    }
    std::vector<std::string> cursorAndMoves() const {
        return ws.log().of(form.id(), {"cursor", "move loop"});
    }
};

TEST_F(DragFixture, LeftPressMovesTheWindowWithTheSizeAllPointerMeanwhile) {
    // Each step is a relative move and its duration; false marks the button's release. The window
    // goes from 350,250 by 10+15+0 and 5-2+0 to 375,253, and the three 10 ms steps end the loop at
    // 130.
    headless.scriptDrag({{10, 5, 10}, {15, -2, 10}, {0, 0, 10, false}});
    headless.mouseDown(form.id(), 15, 15, 100);
    headless.mouseUp(form.id(), 15, 15, 140); // the release that ended the move
    headless.click(form.id(), 55, 15, 200);
    toolkit.run();
    EXPECT_EQ(cursorAndMoves(), (std::vector<std::string>{"100 cursor SizeAll", "100 move loop, cursor SizeAll",
                                                          "130 move loop ends", "130 cursor Default"}));
    EXPECT_EQ(form.position(), (Point{375, 253}));
    EXPECT_EQ(headless.window(form.id())->bounds(), (Rect{375, 253, 100, 100}));
    EXPECT_EQ(form.cursor(), Cursor::Default);
    EXPECT_EQ(buttonUps, 1) << "the move's own release reaches nobody; the next click works";
}

TEST_F(DragFixture, PressAndReleaseWithoutMovingLeavesTheWindow) {
    // The script holds only the release, so the move loop still runs once but shifts the window by
    // nothing.
    headless.scriptDrag({{0, 0, 10, false}});
    headless.click(form.id(), 15, 15, 100);
    toolkit.run();
    EXPECT_EQ(headless.moveLoops(), 1);
    EXPECT_EQ(form.position(), (Point{350, 250}));
    EXPECT_EQ(form.cursor(), Cursor::Default);
}

class OtherButtons : public DragFixture, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(OtherButtons, MoveNothingAndLeaveThePointer) {
    // The script is there to be ignored: a move loop started by mistake would carry the window to
    // 360,255.
    headless.scriptDrag({{10, 5, 10}});
    headless.click(form.id(), 15, 15, 100, GetParam());
    toolkit.run();
    EXPECT_EQ(headless.moveLoops(), 0);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(cursorAndMoves().empty()) << cursorAndMoves().front();
    EXPECT_EQ(form.position(), (Point{350, 250}));
}

INSTANTIATE_TEST_SUITE_P(RightAndMiddle, OtherButtons, ::testing::Values(button::Right, button::Middle));

TEST_F(DragFixture, PressElsewhereMovesNothing) {
    headless.scriptDrag({{10, 5, 10}});
    // Coordinates are the form's own: 55,15 falls in the button's 50 to 69 by 10 to 29, and 80,80
    // in neither control.
    headless.click(form.id(), 55, 15, 100); // the button
    headless.click(form.id(), 80, 80, 110); // bare surface
    toolkit.run();
    EXPECT_EQ(headless.moveLoops(), 0);
    EXPECT_EQ(form.position(), (Point{350, 250}));
}

TEST_F(DragFixture, DragWindowRunsTheMoveLoopOnTheWindow) {
    // From 350,250 this single step leads to 330,280.
    headless.scriptDrag({{-20, 30, 10}});
    shape::DragWindow(form);
    EXPECT_EQ(headless.moveLoops(), 1);
    EXPECT_EQ(form.position(), (Point{330, 280}));
    EXPECT_EQ(form.cursor(), Cursor::Default) << "DragWindow leaves the pointer to its caller";
}

} // namespace
