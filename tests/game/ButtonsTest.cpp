// The reset button from every state of the game, and the power-off button's press.
#include "GameFixture.h"

#include <ostream>

using namespace gametest;

namespace {

enum class Course { NoGame, Playback, Waiting, GameOver, LevelChange, Finished };

// The value busyAfter is what Busy must hold after the reset. It is -1 for the two courses that
// end in a closing show, as the shows leave it at -1 and the reset does not clear it.
struct ResetCase {
    const char* name;
    Course course;
    std::int16_t busyAfter;
};

void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class ResetTest : public GameFixture, public ::testing::WithParamInterface<ResetCase> {
protected:
    // The state after a tenth level's first turn, moved on to its last answer (49 right so far).
    void playToTheFinale() {
        // Target has to be set before the game starts, because the sequence gets its length from
        // it. TurnLast 49 then makes this the fiftieth turn, and PressIndex 48 marks Sequence[48]
        // as the last right answer, so the one answer below completes the game.
        frm.Target = 50;
        startGame();
        frm.TurnLast = 49;
        frm.PressIndex = 48;
        answer(frm.Sequence[49]);
    }
    // Answers turns 1 to 4 in full and the fifth turn up to its last few pads. With lastAnswers 1
    // it clicks Sequence[0] to Sequence[3], and Sequence[4] is left for the caller.
    void completeLevelOneBut(std::int16_t lastAnswers) {
        startGame();
        for (int turn = 1; turn < 5; ++turn) answerTurn();
        for (std::int16_t i = 0; i < 5 - lastAnswers; ++i) clickPad(frm.Sequence[static_cast<std::size_t>(i)]);
    }
};

// Each course brings the game to one state, F4 is queued, and one run handles whatever is waiting.
// The checks up to the cue are common to all courses; the turn state depends on whether a pad
// click was queued ahead of the key.
TEST_P(ResetTest, ResetStopsTheGameAtLevelOneAndLeavesTheTurnState) {
    const ResetCase c = GetParam();
    bool queued = false;
    switch (c.course) {
    case Course::NoGame: break;
    case Course::Waiting:
        startGame();
        answerTurn();
        clickPad(frm.Sequence[0]);
        break;
    case Course::GameOver:
        startGame();
        answerLevel();
        clickPad(wrongAnswer());
        break;
    case Course::Finished: playToTheFinale(); break;
    case Course::Playback: // F4 during turn 2's playback
        startGame();
        // Turn 1 has a single pad, so this click completes it and its handler plays turn 2. The
        // click is only queued here, because running it now would finish the playback before F4
        // could be put in its way.
        clickPadLater(frm.Sequence[0], now());
        queued = true;
        break;
    case Course::LevelChange: // F4 during the win show
        completeLevelOneBut(1);
        clickPadLater(frm.Sequence[4], now());
        queued = true;
        break;
    }
    // The 1500 ms let the key come due while the handler of a queued click is still busy, for
    // instance inside the win show of 3200 ms. In the other courses nothing else is waiting and
    // the key is simply the next input.
    ws.keyDown(id(), platform::vk::F4, now() + 1500);
    ws.keyUp(id(), platform::vk::F4, now() + 1500);
    // Only the courses without a queued click are compared with this state, since a queued click
    // changes the turn before the reset comes.
    const Frame before = snapshot();
    const auto sequence = frm.Sequence;
    const std::size_t firstFrame = frames.size();
    run();

    EXPECT_TRUE(frm.Reset1.picture() == frm.skin.imgReset[0]) << "up again";
    EXPECT_EQ(frm.Playing, 0);
    EXPECT_EQ(frm.LevelStep, 5);
    EXPECT_EQ(frm.Target, 5);
    EXPECT_EQ(levelShown(), 1);
    EXPECT_FLOAT_EQ(frm.imgBarra.height(), 0.0f);
    EXPECT_FLOAT_EQ(frm.imgBarra.top(), 401.0f);
    EXPECT_FALSE(frm.GameReady.visible());
    EXPECT_FALSE(frm.GameOver.visible());
    EXPECT_FALSE(frm.YouWin.visible());
    EXPECT_EQ(frm.Busy, c.busyAfter);
    EXPECT_EQ(sound.heard().back(), "reset.wav Background");
    if (queued) {
        // The handler ran to its end first: the next turn, or the next level's first, was played.
        EXPECT_EQ(frm.PressIndex, -1);
        // In the level change the win show has ended and level 2 has begun, with 10 steps and its
        // first turn (TurnLast 0). In the playback course the level is still the first, with 5
        // steps, and turn 2 has been played (TurnLast 1).
        EXPECT_EQ(frm.Sequence.size(), c.course == Course::LevelChange ? 10u : 5u);
        EXPECT_EQ(frm.TurnLast, c.course == Course::LevelChange ? 0 : 1);
    } else {
        EXPECT_EQ(frm.PressIndex, before.pressIndex);
        EXPECT_EQ(frm.TurnLast, before.turnLast);
        EXPECT_EQ(frm.Sequence, sequence);
        for (const Frame& f : framesFrom(firstFrame)) EXPECT_EQ(f.lit, before.lit) << "the lights stay";
    }
    // A live pad would start a tone, and that would then be the last cue instead of the reset's.
    clickPad(0);
    EXPECT_EQ(sound.heard().back(), "reset.wav Background") << "the pads are dead";
    startGame();
    EXPECT_EQ(frm.Sequence.size(), 5u) << "a new game plays level 1";
    EXPECT_EQ(frm.Busy, 0);
}

INSTANTIATE_TEST_SUITE_P(Course, ResetTest,
                         ::testing::Values(ResetCase{"NoGame", Course::NoGame, 0}, ResetCase{"Playback", Course::Playback, 0},
                                           ResetCase{"Waiting", Course::Waiting, 0}, ResetCase{"GameOver", Course::GameOver, -1},
                                           ResetCase{"LevelChange", Course::LevelChange, 0},
                                           ResetCase{"Finished", Course::Finished, -1}),
                         [](const auto& c) { return std::string(c.param.name); });

class ButtonsTest : public GameFixture {};

// The press draws the button down and starts the sound, but the game stops only on release. The
// release goes to the control that took the press, so it counts even at (5, 5), away from the
// button.
TEST_F(ButtonsTest, EveryMouseButtonPressesAndReleasesReset) {
    for (std::int16_t b : {platform::button::Left, platform::button::Right, platform::button::Middle}) {
        startGame();
        const platform::Point p = centreOf(frm.Reset1);
        ws.mouseDown(id(), p.x, p.y, now(), b);
        run();
        EXPECT_TRUE(frm.Reset1.picture() == frm.skin.imgReset[1]) << "button " << b;
        EXPECT_EQ(sound.heard().back(), "reset.wav Background");
        EXPECT_EQ(frm.Playing, -1) << "the press resets nothing";
        ws.mouseUp(id(), 5, 5, now(), b); // released off the button
        run();
        EXPECT_TRUE(frm.Reset1.picture() == frm.skin.imgReset[0]);
        EXPECT_EQ(frm.Playing, 0) << "button " << b;
    }
}

// Easy mode starts at 2 steps and completing its first level doubles that to 4. The reset must go
// back to 2, not to the 5 of the normal mode, and must leave the switch as it is.
TEST_F(ButtonsTest, ResetInEasyModeReturnsToEasysFirstLevel) {
    openPanel();
    clickAt(centreOf(frm.Check1));
    startGame();
    answerLevel();
    ASSERT_EQ(frm.Target, 4);
    pressKey(platform::vk::F4);
    EXPECT_EQ(frm.LevelStep, 2);
    EXPECT_EQ(frm.Target, 2);
    EXPECT_EQ(frm.EasyMode, -1);
    EXPECT_TRUE(frm.Check1.picture() == frm.skin.imgCheck[1]);
    EXPECT_TRUE(frm.Multiply.picture() == frm.skin.imgMultiply[0]);
    EXPECT_EQ(levelShown(), 1);
}

// Before the first game PressIndex is 0 rather than the -1 of a freshly played turn, and the reset
// leaves it so. The drawn height is checked too, as the bar must have no pixel row left.
TEST_F(ButtonsTest, ResetBeforeTheFirstGameEmptiesTheSliver) {
    pressKey(platform::vk::F4);
    EXPECT_FLOAT_EQ(frm.imgBarra.height(), 0.0f);
    EXPECT_EQ(frm.imgBarra.drawnRect().height, 0);
    EXPECT_EQ(levelShown(), 1);
    EXPECT_EQ(frm.Busy, 0);
    EXPECT_EQ(frm.PressIndex, 0);
}

// Uses the right button, so the press and release are shown not to depend on the left one. The
// power-off sequence here is the fixture's counter, which draws nothing, and so the button still
// looks pressed after the release.
TEST_F(ButtonsTest, TheOffButtonsPressShowsItDownAndChangesNothingElse) {
    startGame();
    const Frame before = snapshot();
    const std::size_t cues = sound.cues().size();
    const platform::Point p = centreOf(frm.Off);
    ws.mouseDown(id(), p.x, p.y, now(), platform::button::Right);
    run();
    EXPECT_TRUE(frm.Off.picture() == frm.skin.imgOff[1]);
    EXPECT_EQ(sound.cues().size(), cues) << "no sound";
    EXPECT_EQ(powerOffs, 0);
    const Frame after = snapshot();
    EXPECT_EQ(after.playing, before.playing);
    EXPECT_EQ(after.pressIndex, before.pressIndex);
    ws.mouseUp(id(), p.x, p.y, now(), platform::button::Right);
    run();
    EXPECT_EQ(powerOffs, 1) << "the release runs the power-off sequence";
    EXPECT_TRUE(frm.Off.picture() == frm.skin.imgOff[1]) << "down until the sequence draws it up";
}

} // namespace
