/*
 * Drives the tooltip timing with made-up millisecond times, so no test sleeps or needs a display.
 * Each test reports the pointer with pointerAt(), leave() or press(), then lets showsAt() play the
 * timer up to a chosen moment. The schedule gives its next due time in deadline(), acts on it in
 * tick(), and shown() gives the visible tip or null. Times within one test must not go backwards.
 */
#include "platform/sdl/TooltipSchedule.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Tip = TooltipSchedule::Tip;

// The 7 stands for the window, which window() reports back in a later test.
Tip knob(int area, Point at = {10, 10}) { return {7, area, "Left click to move.", at}; }

// Runs the schedule to a virtual time and says whether a tip shows then.
bool showsAt(TooltipSchedule& s, std::uint64_t now) {
    while (s.deadline() && *s.deadline() <= now) s.tick(*s.deadline());
    // The loop above ticks at each due time itself, so a tip's showing time starts when it was due
    // and not at `now`. This tick covers the stretch in which nothing is due.
    s.tick(now);
    return s.shown() != nullptr;
}

TEST(TooltipSchedule, ShowsOnceThePointerHasRestedOverAnArea) {
    TooltipSchedule s;
    s.pointerAt(knob(0), 1000);
    ASSERT_TRUE(s.deadline());
    EXPECT_EQ(*s.deadline(), 1000 + TooltipSchedule::restDelay);
    // The literal times in these tests build on a rest of 500: from 1000 the tip is due at 1500,
    // and 1499 is one too early.
    EXPECT_FALSE(showsAt(s, 1499));
    EXPECT_TRUE(showsAt(s, 1500));
    EXPECT_EQ(s.shown()->text, "Left click to move.");
}

TEST(TooltipSchedule, EveryMoveStartsTheRestAgainAndTheTipShowsWhereThePointerStopped) {
    TooltipSchedule s;
    s.pointerAt(knob(0, {10, 10}), 1000);
    // The second move puts the due time from 1500 to 1900, so at 1600 there must still be no tip.
    s.pointerAt(knob(0, {12, 11}), 1400);
    EXPECT_FALSE(showsAt(s, 1600));
    EXPECT_TRUE(showsAt(s, 1900));
    EXPECT_EQ(s.shown()->anchor, (Point{12, 11}));
}

TEST(TooltipSchedule, MovesOverTheShownTipKeepIt) {
    TooltipSchedule s;
    s.pointerAt(knob(0), 0);
    ASSERT_TRUE(showsAt(s, 500));
    // A restarted rest would hide the tip until 1200, so seeing it at 800 shows that it was kept.
    s.pointerAt(knob(0, {14, 14}), 700);
    EXPECT_TRUE(showsAt(s, 800));
}

TEST(TooltipSchedule, HidesWhenThePointerLeavesTheAreaOrTheWindow) {
    for (bool window : {false, true}) {
        TooltipSchedule s;
        s.pointerAt(knob(0), 0);
        ASSERT_TRUE(showsAt(s, 500));
        if (window) {
            s.leave();
        } else {
            s.pointerAt(std::nullopt, 600);
        }
        EXPECT_FALSE(showsAt(s, 700)) << (window ? "window" : "area");
        EXPECT_FALSE(s.deadline()) << "nothing is due, so no timeout";
    }
}

TEST(TooltipSchedule, APressHidesItUntilThePointerComesBack) {
    TooltipSchedule s;
    s.pointerAt(knob(0), 0);
    ASSERT_TRUE(showsAt(s, 500));
    s.press();
    EXPECT_FALSE(showsAt(s, 600));
    s.pointerAt(knob(0, {11, 10}), 700);
    EXPECT_FALSE(showsAt(s, 2000)) << "back without leaving the area";
    // Only leaving the area lifts the block set by the press. The rest then counts from the return
    // at 2200, which gives 2700.
    s.pointerAt(std::nullopt, 2100);
    s.pointerAt(knob(0), 2200);
    EXPECT_TRUE(showsAt(s, 2700));
}

TEST(TooltipSchedule, APressWhileWaitingCancelsTheTip) {
    TooltipSchedule s;
    s.pointerAt(knob(0), 0);
    s.press();
    EXPECT_FALSE(showsAt(s, 1000));
}

TEST(TooltipSchedule, HidesAfterItsTimeAndStaysHiddenWhileThePointerStays) {
    TooltipSchedule s;
    s.pointerAt(knob(0), 0);
    ASSERT_TRUE(showsAt(s, 500));
    // The showing time counts from 500, when the tip appeared, and its end is exclusive.
    EXPECT_TRUE(showsAt(s, 500 + TooltipSchedule::showTime - 1));
    EXPECT_FALSE(showsAt(s, 500 + TooltipSchedule::showTime));
    EXPECT_FALSE(s.deadline());
    s.pointerAt(knob(0, {11, 11}), 6000);
    EXPECT_FALSE(showsAt(s, 9000));
}

TEST(TooltipSchedule, AnotherAreaStartsItsOwnRest) {
    TooltipSchedule s;
    s.pointerAt(knob(0), 0);
    ASSERT_TRUE(showsAt(s, 500));
    // The first tip goes at once and the second area's rest runs from 600, so its tip is due at
    // 1100.
    s.pointerAt(knob(3), 600);
    EXPECT_FALSE(showsAt(s, 700)) << "the first tip stays over the second area";
    EXPECT_TRUE(showsAt(s, 1100));
    EXPECT_EQ(s.shown()->area, 3);
}

TEST(TooltipSchedule, KnowsTheWindowOfATipDueOrShown) {
    TooltipSchedule s;
    // 0 means that no tip is due or shown.
    EXPECT_EQ(s.window(), 0u);
    s.pointerAt(knob(0), 0);
    EXPECT_EQ(s.window(), 7u);
    ASSERT_TRUE(showsAt(s, 500));
    EXPECT_EQ(s.window(), 7u);
    s.leave();
    EXPECT_EQ(s.window(), 0u);
}

TEST(TooltipSchedule, NothingIsDueWithoutATip) {
    TooltipSchedule s;
    EXPECT_FALSE(s.deadline());
    s.pointerAt(std::nullopt, 100);
    EXPECT_FALSE(s.deadline());
    s.press();
    EXPECT_FALSE(s.deadline());
}

} // namespace
} // namespace platform
