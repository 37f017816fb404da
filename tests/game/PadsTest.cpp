// The pads: presses, releases, the answer check and input that waits in the queue.
#include "GameFixture.h"

#include "game/ToneFile.h"

#include <algorithm>
#include <ostream>

using namespace gametest;
using platform::SoundMode;

namespace {

// Presses pads by mouse, arrow key or direct call and checks the light, the tone and how the
// release is judged. The press lights the pad and blocks until its tone has ended; the release
// puts out the light and compares the pad with the next place in the sequence. A right last answer
// starts the next turn, and a wrong one runs the fail show and leaves the pads dead. Since both
// can block, events queued meanwhile are handled later in their order, and many tests rest on
// that.
class PadsTest : public GameFixture {
protected:
    // Presses and releases every pad by mouse and by key; none may light, sound or count.
    void expectPadsDead() {
        // The state is compared with what stood before instead of with fixed values, so the same
        // check serves before a game, after a reset and after a lost one.
        const Frame before = snapshot();
        const std::size_t firstFrame = frames.size(), firstCue = sound.cues().size();
        for (std::int16_t pad = 0; pad < 4; ++pad) {
            clickPad(pad);
            pressKey(arrowFor(pad));
        }
        EXPECT_EQ(sound.cues().size(), firstCue) << "no tone";
        // Just the pressed looks are compared, in every frame painted since, so a light that came
        // on and went out again would still be caught.
        for (const Frame& f : framesFrom(firstFrame)) EXPECT_EQ(f.lit & Frame::pressed, before.lit & Frame::pressed);
        EXPECT_EQ(frm.PressIndex, before.pressIndex);
        EXPECT_EQ(frm.TurnLast, before.turnLast);
        EXPECT_EQ(frm.Playing, before.playing);
        EXPECT_EQ(frm.Busy, before.busy);
    }
    // Sequence 0, 1, 2, 3, 0 for the next game.
    void scriptSequence() { random.play({0.1f, 0.3f, 0.6f, 0.9f, 0.1f}); }
};

TEST_F(PadsTest, PadsDoNothingBeforeTheFirstGame) { expectPadsDead(); }

TEST_F(PadsTest, PadsDoNothingAfterAReset) {
    startGame();
    pressKey(platform::vk::F4);
    expectPadsDead();
}

TEST_F(PadsTest, PadsDoNothingAfterAWrongPad) {
    startGame();
    clickPad(wrongAnswer());
    expectPadsDead();
}

TEST_F(PadsTest, APressLightsThePadBeforeItsToneAndPlaysItToItsEnd) {
    startGame();
    const std::int16_t pad = nextAnswer();
    const std::size_t firstFrame = frames.size(), firstCue = sound.cues().size();
    const std::uint64_t t = now();
    frm.PadDown(pad);
    EXPECT_EQ(now(), t + toneMs) << "the tone plays to its end before the press returns";
    const auto cues = cuesFrom(firstCue);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].file, game::toneFile(pad));
    EXPECT_EQ(cues[0].mode, SoundMode::ToEnd);
    const auto f = framesFrom(firstFrame);
    ASSERT_EQ(f.size(), 2u) << "its area, then the whole window";
    for (const Frame& x : f) {
        // Equality, not a bit test, so no other pad, played look or centre may be lit: pad 2 gives
        // exactly 4.
        EXPECT_EQ(x.lit, 1u << pad);
        EXPECT_EQ(x.cues, firstCue) << "painted before the tone starts";
    }
    frm.PadUp(pad);
    EXPECT_FALSE(frm.pic1[static_cast<std::size_t>(pad)]->visible());
}

TEST_F(PadsTest, AWrongPadAtTheFirstToneEndsTheGame) {
    startGame();
    const std::int16_t wrong = wrongAnswer();
    // The press is made before the marks are taken, so its tone counts neither as a cue nor
    // towards the 2750 ms.
    frm.PadDown(wrong);
    const std::size_t firstFrame = frames.size(), firstCue = sound.cues().size();
    const std::uint64_t t = now();
    frm.PadUp(wrong);
    EXPECT_EQ(now() - t, 2750u) << "the fail show";
    const auto cues = cuesFrom(firstCue);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].file, "alert.wav");
    EXPECT_EQ(cues[0].mode, SoundMode::Background);
    const auto f = framesFrom(firstFrame);
    // Guards f[1] below and makes sure that the loop from 2 checks at least one frame.
    ASSERT_GE(f.size(), 3u);
    EXPECT_TRUE(f[1].ready) << "the release's own repaints come before the banners change";
    for (std::size_t i = 2; i < f.size(); ++i) {
        EXPECT_TRUE(f[i].over);
        EXPECT_FALSE(f[i].ready);
        EXPECT_EQ(f[i].level, 1);
        EXPECT_FLOAT_EQ(f[i].barHeight, 16.4f);
    }
    EXPECT_EQ(frm.Playing, 0);
    EXPECT_EQ(frm.Busy, -1);
    // The index moves on before the pad is compared, so even a wrong release counts as a place: -1
    // becomes 0.
    EXPECT_EQ(frm.PressIndex, 0);
    EXPECT_EQ(frm.TurnLast, 0);
    EXPECT_EQ(frm.Target, 5);
    expectPadsDead();
}

// position must be below turn, because a turn of n tones has places 0 to n - 1.
struct WrongCase {
    std::int16_t turn;     // 1 to 5
    std::int16_t position; // the wrong release's place in the turn, from 0
};

void PrintTo(const WrongCase& c, std::ostream* os) { *os << "turn " << c.turn << ", answer " << c.position; }

class WrongLaterTest : public PadsTest, public ::testing::WithParamInterface<WrongCase> {};

TEST_P(WrongLaterTest, AWrongPadLaterLeavesLevelGaugeAndPlaceAsTheyWere) {
    const WrongCase c = GetParam();
    startGame();
    for (std::int16_t t = 1; t < c.turn; ++t) answerTurn();
    // After this many right answers the index stands at position - 1, and the wrong release moves
    // it to position.
    for (std::int16_t i = 0; i < c.position; ++i) clickPad(frm.Sequence[static_cast<std::size_t>(i)]);
    const auto sequence = frm.Sequence;
    clickPad(wrongAnswer());
    EXPECT_EQ(frm.PressIndex, c.position);
    EXPECT_EQ(frm.TurnLast, c.turn - 1);
    EXPECT_EQ(frm.Sequence, sequence);
    EXPECT_EQ(frm.Target, 5);
    EXPECT_EQ(levelShown(), 1);
    // The gauge keeps the share of the turn that failed: turn 2 shows 82 × 2/5 = 32.8.
    EXPECT_FLOAT_EQ(frm.imgBarra.height(), static_cast<float>(82.0 * c.turn / 5));
    EXPECT_TRUE(frm.GameOver.visible());
    EXPECT_FALSE(frm.GameReady.visible());
    EXPECT_EQ(frm.Playing, 0);
    EXPECT_EQ(frm.Busy, -1);
    EXPECT_EQ(sound.heard().back(), "alert.wav Background");
    expectPadsDead();
}

// First and last place of turn 2, a middle place in turn 3, and the very last release of the
// level, where a right pad would have won it.
INSTANTIATE_TEST_SUITE_P(Places, WrongLaterTest,
                         ::testing::Values(WrongCase{2, 0}, WrongCase{2, 1}, WrongCase{3, 1}, WrongCase{5, 4}));

TEST_F(PadsTest, EveryMouseButtonAnswersAlike) {
    scriptSequence();
    startGame();
    answerTurn();
    answerTurn(); // turn 3 plays pads 0, 1 and 2
    const std::int16_t buttons[] = {platform::button::Left, platform::button::Right, platform::button::Middle};
    const std::size_t firstCue = sound.cues().size();
    // The third click completes the turn and sets off turn 4's playback, so more cues than these
    // three may follow.
    for (std::int16_t pad = 0; pad < 3; ++pad) clickPad(pad, buttons[pad]);
    const auto cues = cuesFrom(firstCue);
    ASSERT_GE(cues.size(), 3u);
    for (std::int16_t pad = 0; pad < 3; ++pad)
        EXPECT_EQ(platform::RecordingSoundPlayer::text(cues[static_cast<std::size_t>(pad)]), game::toneFile(pad) + " ToEnd");
    EXPECT_EQ(frm.TurnLast, 3) << "turn 3 repeated with the left, right and middle buttons";
}

TEST_F(PadsTest, AReleaseDuringTheToneIsComparedWhenTheToneHasEnded) {
    startGame();
    const std::int16_t pad = nextAnswer();
    const platform::Point p = centreOf(*frm.boton[static_cast<std::size_t>(pad)]);
    const std::uint64_t t = now();
    const std::size_t firstFrame = frames.size();
    ws.mouseDown(id(), p.x, p.y, t);
    // Due at t + 100, but the press is still waiting for its tone, so the release stays in the
    // queue and is handled at t + toneMs.
    ws.mouseUp(id(), p.x, p.y, t + 100);
    run();
    const auto f = framesFrom(firstFrame);
    auto dark = std::find_if(f.begin(), f.end(), [&](const Frame& x) { return (x.lit & (1u << pad)) == 0; });
    ASSERT_NE(dark, f.end());
    EXPECT_EQ(dark->at, t + toneMs) << "lit until the tone has ended";
    EXPECT_EQ(frm.TurnLast, 1) << "the release completed turn 1";
}

TEST_F(PadsTest, AnswersMadeDuringPlaybackCountAfterIt) {
    startGame();
    const std::int16_t s0 = frm.Sequence[0], s1 = frm.Sequence[1];
    const std::uint64_t t = now();
    clickPadLater(s0, t);        // completes turn 1
    // Turn 2 repeats the first tone and adds one, so its answers are s0 and then s1.
    clickPadLater(s0, t + 600);  // during turn 2's pause
    clickPadLater(s1, t + 1500); // during its playback
    const std::size_t firstFrame = frames.size();
    run();
    EXPECT_EQ(frm.TurnLast, 2) << "the queued answers repeated turn 2";
    EXPECT_EQ(frm.PressIndex, -1);
    // The queued presses light their pads only after turn 2 has played.
    const std::uint64_t turnTwoEnd = t + toneMs + 1600;
    for (const Frame& f : framesFrom(firstFrame))
        if ((f.lit & Frame::pressed) != 0 && f.at > t + toneMs) {
            EXPECT_GE(f.at, turnTwoEnd);
        }
}

TEST_F(PadsTest, AReleaseQueuedBehindTheTurnsLastReleaseIsTheNextTurnsFirstAnswer) {
    startGame();
    answerTurn();
    const std::int16_t s0 = frm.Sequence[0], s1 = frm.Sequence[1];
    clickPadLater(s0, now());
    clickPadLater(s1, now()); // completes turn 2
    // Turn 3 plays to its end inside the release before this one, so by the time this click is
    // handled its first answer is due.
    clickPadLater(s0, now()); // waits behind it
    run();
    EXPECT_EQ(frm.TurnLast, 2);
    EXPECT_EQ(frm.PressIndex, 0) << "one answer counted in turn 3";
}

TEST_F(PadsTest, InputDuringTheFailShowDoesNothing) {
    startGame();
    const std::int16_t right = nextAnswer(), wrong = wrongAnswer();
    const std::uint64_t t = now();
    clickPadLater(wrong, t);
    // These events come due before the fail show ends at t + toneMs + 2750, so they wait and then
    // find the game over.
    clickPadLater(right, t + 1000);
    ws.keyDown(id(), arrowFor(right), t + 2000);
    ws.keyUp(id(), arrowFor(right), t + 2100);
    run();
    EXPECT_EQ(sound.heard().back(), "alert.wav Background") << "no tone after the alert";
    // The 0 comes from the wrong release itself; a counted late answer would have moved it to 1.
    EXPECT_EQ(frm.PressIndex, 0);
    EXPECT_EQ(frames.back().lit, 0u);
}

TEST_F(PadsTest, AMouseHeldPadAndAnArrowKeyCountInTheOrderOfTheirReleases) {
    scriptSequence();
    startGame();
    answerTurn(); // turn 2 is pad 0, then pad 1
    const platform::Point right = centreOf(*frm.boton[1]);
    // Pad 1 is pressed first and released last. Turn 2 expects 0 and then 1, so judging by presses
    // would lose the game here.
    ws.mouseDown(id(), right.x, right.y, now());
    ws.keyDown(id(), platform::vk::Up, now() + 10);
    ws.keyUp(id(), platform::vk::Up, now() + 20);
    ws.mouseUp(id(), right.x, right.y, now() + 30);
    run();
    EXPECT_EQ(frm.Playing, -1);
    EXPECT_EQ(frm.TurnLast, 2) << "Up counted first, then the mouse's release of Right";
}

TEST_F(PadsTest, AMouseHeldPadReleasedBeforeTheArrowKeyIsTheWrongOrder) {
    scriptSequence();
    startGame();
    answerTurn();
    const platform::Point right = centreOf(*frm.boton[1]);
    ws.mouseDown(id(), right.x, right.y, now());
    ws.keyDown(id(), platform::vk::Up, now() + 10);
    // With the two releases swapped, pad 1 is compared while pad 0 is due. The game is lost at
    // place 0, and the later key-up no longer counts.
    ws.mouseUp(id(), right.x, right.y, now() + 20);
    ws.keyUp(id(), platform::vk::Up, now() + 30);
    run();
    EXPECT_EQ(frm.Playing, 0);
    EXPECT_EQ(frm.PressIndex, 0);
}

TEST_F(PadsTest, AReleaseOffThePadStillReachesIt) {
    scriptSequence();
    startGame();
    const platform::Point top = centreOf(*frm.boton[0]);
    ws.mouseDown(id(), top.x, top.y, now());
    // The window system sends the release to the control that took the press, wherever the pointer
    // is by then.
    ws.mouseUp(id(), 5, 5, now()); // outside every control
    run();
    EXPECT_EQ(frm.TurnLast, 1);
}

TEST_F(PadsTest, AReleaseAfterAResetDoesNothingAndThePadStaysLit) {
    scriptSequence();
    startGame();
    const platform::Point top = centreOf(*frm.boton[0]);
    ws.mouseDown(id(), top.x, top.y, now());
    // The reset runs while pad 0 is still held, so the mouse release finds no game and leaves
    // before the step that hides the light.
    ws.keyDown(id(), platform::vk::F4, now() + 10);
    ws.keyUp(id(), platform::vk::F4, now() + 20);
    ws.mouseUp(id(), top.x, top.y, now() + 30);
    run();
    EXPECT_TRUE(frm.pic1[0]->visible());
    EXPECT_EQ(frm.PressIndex, -1);
    EXPECT_NE(sound.cues().back().file, "alert.wav");
    // A later counted release of that pad puts the light out.
    startGame();
    EXPECT_TRUE(frm.pic1[0]->visible()) << "a new game leaves the pressed look";
    clickPad(0);
    // Pad 0 is the right first answer again, and its counted release clears the look left over
    // from the earlier game.
    EXPECT_FALSE(frm.pic1[0]->visible());
    EXPECT_EQ(frm.TurnLast, 1);
}

TEST_F(PadsTest, AHeldArrowKeyPlaysTheToneAgainAndAnswersOnce) {
    scriptSequence();
    startGame();
    // Turn 2 has two places, so one answer leaves the index at 0. In turn 1 it would complete the
    // turn and go back to -1, hiding how many answers had counted.
    answerTurn();
    const std::size_t firstCue = sound.cues().size();
    ws.keyDown(id(), platform::vk::Up, now());
    ws.keyDown(id(), platform::vk::Up, now() + 30);
    ws.keyDown(id(), platform::vk::Up, now() + 60);
    ws.keyUp(id(), platform::vk::Up, now() + 90);
    run();
    const auto cues = cuesFrom(firstCue);
    ASSERT_GE(cues.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cues[static_cast<std::size_t>(i)].file, "0c.wav");
        EXPECT_EQ(cues[static_cast<std::size_t>(i)].mode, SoundMode::ToEnd);
    }
    EXPECT_EQ(frm.PressIndex, 0) << "one answer";
    EXPECT_FALSE(frm.pic1[0]->visible());
}

TEST_F(PadsTest, APadSquareTakesTheClickAnywhereAndWhileItsLookShows) {
    scriptSequence();
    startGame();
    // Shown by hand, since playback would block the click; the picture lies over the pad and must
    // let the click through to the square.
    frm.pic1[4]->show(); // the played look over the top pad
    const platform::Rect r = frm.boton[0]->drawnRect();
    // The rectangle's own first point is the tightest case of its edge, and it must still count as
    // inside.
    clickAt({r.x, r.y}); // the square's corner, outside the drawn arrow
    EXPECT_EQ(frm.TurnLast, 1);
}

} // namespace
