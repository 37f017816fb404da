// The six knobs drag the game window; nothing else does.
#include "tests/startup/ProgramFixture.h"

using namespace platform;

namespace {

constexpr Point Start{480, 300}; // px, where start-up put the game window

struct KnobTest : startuptest::ProgramFixture {
    void SetUp() override { startAndForget(); }
    // The prefixes "cursor" and "move loop" pick both pointer changes and both ends of a loop, and
    // drop presents, bounds and calls on other windows.
    std::vector<std::string> cursorAndMoves() const { return ws.log().of(frm.form.id(), {"cursor", "move loop"}); }
};

class EachKnob : public KnobTest, public ::testing::WithParamInterface<int> {};

TEST_P(EachKnob, LeftPressDragsTheWindowWithTheSizeAllPointer) {
    const Control& knob = *frm.Moveit[static_cast<std::size_t>(GetParam())];
    // The press goes 13 px right and down from the knob's corner. The top is a float, hence the
    // cast.
    const int x = knob.left() + 13, y = static_cast<int>(knob.top()) + 13;
    // The steps are relative and add up to 25 px right and 3 px down, over 10 + 10 + 10 = 30 ms.
    // The loop therefore ends at 3030, before the release at 3040.
    headless.scriptDrag({{10, 5, 10}, {15, -2, 10}, {0, 0, 10, false}});
    headless.mouseDown(frm.form.id(), x, y, 3000);
    headless.mouseUp(frm.form.id(), x, y, 3040);
    toolkit.run();
    EXPECT_EQ(cursorAndMoves(), (std::vector<std::string>{"3000 cursor SizeAll", "3000 move loop, cursor SizeAll",
                                                          "3030 move loop ends", "3030 cursor Default"}));
    // The drag moves the window without changing its size, as the bounds below also show.
    EXPECT_EQ(frm.form.position(), (Point{Start.x + 25, Start.y + 3}));
    EXPECT_EQ(headless.window(frm.form.id())->bounds(), (Rect{Start.x + 25, Start.y + 3, 320, 293}));
    EXPECT_EQ(headless.window(frm.form.id())->outline()->area(), 96350) << "the outline goes with the window";
}

// Range leaves out its end, so this runs for knobs 0 to 5.
INSTANTIATE_TEST_SUITE_P(Moveit, EachKnob, ::testing::Range(0, 6));

class KnobOtherButtons : public KnobTest, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(KnobOtherButtons, MoveNothingAndLeaveThePointer) {
    // A drag is ready although none is expected: a loop started by mistake would move the window
    // and fail the position check.
    headless.scriptDrag({{10, 5, 10}});
    headless.click(frm.form.id(), 255, 52, 3000, GetParam()); // knob 0
    toolkit.run();
    EXPECT_EQ(headless.moveLoops(), 0);
    // The message is evaluated only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(cursorAndMoves().empty()) << cursorAndMoves().front();
    EXPECT_EQ(frm.form.position(), Start);
}

INSTANTIATE_TEST_SUITE_P(RightAndMiddle, KnobOtherButtons, ::testing::Values(button::Right, button::Middle));

struct Elsewhere {
    const char* name;
    Point at; // px, window coordinates
};
void PrintTo(const Elsewhere& c, std::ostream* os) { *os << c.name; }

class PressElsewhere : public KnobTest, public ::testing::WithParamInterface<Elsewhere> {};

// The point (3, 3) lies above the outline, whose extents begin at y 28; the other points are on
// the surface or on controls that are not knobs.
TEST_P(PressElsewhere, DoesNotMoveTheWindow) {
    headless.scriptDrag({{10, 5, 10}});
    headless.click(frm.form.id(), GetParam().at.x, GetParam().at.y, 3000);
    toolkit.run();
    EXPECT_EQ(headless.moveLoops(), 0);
    EXPECT_EQ(frm.form.position(), Start);
    // This reads only the final pointer; the zero loop count above is what shows that no drag ran
    // in between.
    EXPECT_EQ(frm.form.cursor(), Cursor::Default);
}

INSTANTIATE_TEST_SUITE_P(Places, PressElsewhere,
                         ::testing::Values(Elsewhere{"BareSurface", {157, 35}}, Elsewhere{"TopPad", {157, 70}},
                                           Elsewhere{"LevelDisplay", {90, 85}}, Elsewhere{"OutsideTheOutline", {3, 3}}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
