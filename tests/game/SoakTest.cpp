// Thousands of games with random right and wrong answers, the state checked after every event.
#include "GameFixture.h"

#include <algorithm>
#include <random>

using namespace gametest;

namespace {

class SoakTest : public GameFixture {
protected:
    void SetUp() override {
        shrinkWindow();
        // Handlers repaint in the middle of their work, when the fields may disagree with each
        // other, so this hook checks only wide bounds; the strict rules wait for checkSettled.
        frm.form.onPainted = [this](const platform::Form&) { checkRunning(); };
    }

    // The message loop, one event at a time, with the state checked after each.
    void deliver() {
        while (auto e = ws.waitEvent()) {
            toolkit.dispatch(*e);
            checkSettled();
            ++events;
        }
    }
    // Several downs before one up imitate a held key. They are all queued first, then delivered in
    // order.
    void key(std::int16_t code, int repeats = 1) {
        for (int i = 0; i < repeats; ++i) ws.keyDown(id(), code, now());
        ws.keyUp(id(), code, now());
        deliver();
    }

    static bool isFlag(std::int16_t v) { return v == 0 || v == -1; }

    // Inside a handler, at every forced repaint: within the longest level's bounds.
    void checkRunning() {
        // Target may pass 50 by one step here, 50 + 5 = 55, whereas between events it stays within
        // ten levels.
        if (frm.PressIndex < -1 || frm.PressIndex > 50 || frm.TurnLast < 0 || frm.TurnLast > 50 || frm.Target < 2 ||
            frm.Target > 55 || frm.Sequence.size() > 50)
            ADD_FAILURE() << "PressIndex " << frm.PressIndex << ", TurnLast " << frm.TurnLast << ", Target "
                          << frm.Target << ", Sequence " << frm.Sequence.size();
    }

    // Between events: the invariants of the game's course.
    void checkSettled() {
        SCOPED_TRACE(testing::Message() << "event " << events);
        for (std::int16_t f : {frm.Playing, frm.Busy, frm.EasyMode, frm.HelpClosed}) ASSERT_TRUE(isFlag(f)) << f;
        const bool easy = frm.EasyMode != 0;
        ASSERT_EQ(frm.LevelStep, easy ? 2 : 5);
        ASSERT_TRUE(frm.Check1.picture() == frm.skin.imgCheck[easy ? 1 : 0]);
        ASSERT_TRUE(frm.Multiply.picture() == frm.skin.imgMultiply[easy ? 0 : 1]);
        ASSERT_EQ(frm.Target % frm.LevelStep, 0) << frm.Target;
        const int level = frm.Target / frm.LevelStep;
        ASSERT_GE(level, 1);
        ASSERT_LE(level, 10);
        ASSERT_EQ(levelShown(), level);
        highest = std::max(highest, level);
        // The visible flags add up as 0 or 1 each, so a sum above 1 means two banners at once.
        ASSERT_LE(frm.GameReady.visible() + frm.GameOver.visible() + frm.YouWin.visible(), 1);
        const platform::Rect bar = frm.imgBarra.drawnRect();
        if (bar.height > 0) {
            ASSERT_EQ(bar.y + bar.height, 401);
        }
        for (std::size_t k = 4; k < 8; ++k) ASSERT_FALSE(frm.pic1[k]->visible()) << "played look " << k;
        for (std::int16_t pad : frm.Sequence) ASSERT_TRUE(pad >= 0 && pad <= 3) << pad;

        const auto length = static_cast<std::int16_t>(frm.Sequence.size());
        // PressIndex is the last answered place and -1 before the first, so the next answer is at
        // PressIndex + 1, which can be no later than TurnLast.
        if (frm.Playing != 0 && frm.Busy == 0) { // waiting for the player
            ASSERT_EQ(length, frm.Target);
            ASSERT_GE(frm.PressIndex, -1);
            ASSERT_LE(frm.PressIndex, frm.TurnLast - 1);
            ASSERT_LE(frm.TurnLast, frm.Target - 1);
            ASSERT_TRUE(frm.GameReady.visible());
        } else if (frm.Playing != 0) { // finished
            // After the last turn Target is already back at level 1 while TurnLast still holds the
            // full length, 50 or 20.
            ASSERT_EQ(frm.Target, frm.LevelStep);
            ASSERT_EQ(frm.TurnLast, frm.LevelStep * 10);
            ASSERT_EQ(frm.PressIndex, frm.TurnLast);
            ASSERT_EQ(length, frm.TurnLast);
            ASSERT_TRUE(frm.YouWin.visible());
        } else if (length > 0) { // game over or reset
            ASSERT_GE(frm.PressIndex, -1);
            ASSERT_LE(frm.PressIndex, frm.TurnLast);
            ASSERT_LE(frm.TurnLast, length);
        }
    }

    // The fixed seed gives the same stream of choices on each run.
    std::mt19937 choose{20240601u};
    int events = 0;
    int highest = 1;
};

TEST_F(SoakTest, ThousandsOfGamesKeepTheStateInBounds) {
    constexpr int games = 2500;
    const double wrongRates[] = {0.5, 0.25, 0.1, 0.05};
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::uniform_int_distribution<int> anyPad(0, 3), repeats(1, 3);
    const std::int16_t unmapped[] = {platform::vk::Return, std::int16_t{'A'}, platform::vk::F2, platform::vk::Tab};
    int started = 0, wrong = 0, queuedTurns = 0;
    double wrongRate = 0.1;

    // A failed ASSERT in a helper leaves only that helper, so the loop itself looks for failures
    // and stops after the first bad round.
    while (started < games && !HasFailure()) {
        // One draw picks the action by cumulative limits. At a wrong rate of 0.1, below 0.1 is a
        // wrong pad, below 0.104 Space, below 0.107 F4, below 0.11 an unmapped key, below 0.15 a
        // queued turn, and the rest a right answer.
        const double x = u(choose);
        if (frm.Playing != 0 && frm.Busy == 0) {
            const std::int16_t right = nextAnswer();
            if (x < wrongRate) {
                ++wrong;
                // The offset is 1 to 3, so the pad is never the right one: right 3 and draw 2 give
                // (3 + 1 + 2) % 4 = 2.
                key(arrowFor(static_cast<std::int16_t>((right + 1 + anyPad(choose) % 3) % 4)));
            } else if (x < wrongRate + 0.004) {
                key(platform::vk::Space); // restart the level
            } else if (x < wrongRate + 0.007) {
                key(platform::vk::F4);
            } else if (x < wrongRate + 0.01) {
                key(unmapped[anyPad(choose)]);
            } else if (x < wrongRate + 0.05) {
                // The rest of the turn at once, and one more answer that waits behind it.
                ++queuedTurns;
                for (auto i = static_cast<std::int16_t>(frm.PressIndex + 1); i <= frm.TurnLast; ++i) {
                    ws.keyDown(id(), arrowFor(frm.Sequence[static_cast<std::size_t>(i)]), now());
                    ws.keyUp(id(), arrowFor(frm.Sequence[static_cast<std::size_t>(i)]), now());
                }
                // Its pad is read now, before any of the queued answers is handled.
                ws.keyDown(id(), arrowFor(frm.Sequence[0]), now());
                ws.keyUp(id(), arrowFor(frm.Sequence[0]), now());
                deliver();
            } else {
                key(arrowFor(right), repeats(choose));
            }
        } else if (x < 0.05) {
            // Called directly, not through an event, so deliver does not check the state and the
            // next line must.
            frm.Check1Click();
            checkSettled();
        } else if (x < 0.1) {
            key(platform::vk::F4);
        } else if (x < 0.15) {
            key(arrowFor(static_cast<std::int16_t>(anyPad(choose)))); // dead pads
        } else {
            // Each counted game gets its own wrong rate; a restart by Space during play keeps the
            // rate and is not counted.
            wrongRate = wrongRates[anyPad(choose)];
            key(platform::vk::Space);
            ++started;
        }
    }
    EXPECT_EQ(started, games);
    EXPECT_GT(wrong, games / 2) << "most games end on a wrong pad";
    EXPECT_GT(queuedTurns, 100);
    EXPECT_GE(highest, 3) << "some games got far";
    RecordProperty("events", events);
    RecordProperty("wrong", wrong);
    RecordProperty("highestLevel", highest);
}

} // namespace
