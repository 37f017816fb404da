// The Easy switch: its guard and its two transitions.
#include "GameFixture.h"

#include <ostream>

using namespace gametest;

namespace {

class EasyModeTest : public GameFixture {
protected:
    // The switch lies in the bottom panel, so with the panel closed a click at its place would not
    // reach it.
    void SetUp() override { openPanel(); }
    void clickSwitch(std::int16_t button = platform::button::Left) { clickAt(centreOf(frm.Check1), button); }
    // The switch's cues so far; each starts in the background.
    int ticks() const {
        // Counting also checks each tick's play mode, so every test that asks for the count makes
        // that check as well.
        int n = 0;
        for (const auto& c : sound.cues())
            if (c.file == "tick.wav") {
                ++n;
                EXPECT_EQ(platform::RecordingSoundPlayer::text(c), "tick.wav Background");
            }
        return n;
    }
    // The switch's look, the label and the step agree with the mode.
    void expectMode(bool easy) {
        EXPECT_EQ(frm.EasyMode, easy ? -1 : 0);
        EXPECT_EQ(frm.LevelStep, easy ? 2 : 5);
        EXPECT_TRUE(frm.Check1.picture() == frm.skin.imgCheck[easy ? 1 : 0]) << "the box's look";
        EXPECT_TRUE(frm.Multiply.picture() == frm.skin.imgMultiply[easy ? 0 : 1]) << "\"x2\" or \"x5\"";
    }
};

// The fields playing, easy and target are the state at the click; accepted tells whether the
// switch may act on it.
struct GuardCase {
    const char* name;
    std::int16_t playing;
    bool easy;
    std::int16_t target;
    bool accepted;
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class EasyGuardTest : public EasyModeTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(EasyGuardTest, TheSwitchActsOnlyWithoutAGameAtTheModesFirstLength) {
    const GuardCase c = GetParam();
    // Easy mode is entered by a real click, so that look, label and step agree before Playing and
    // Target are overwritten. That click ticks too, which is why the count is taken only
    // afterwards.
    if (c.easy) clickSwitch();
    frm.Playing = c.playing;
    frm.Target = c.target;
    const int before = ticks();
    clickSwitch();
    const bool easyNow = c.accepted ? !c.easy : c.easy;
    EXPECT_EQ(ticks(), before + (c.accepted ? 1 : 0));
    expectMode(easyNow);
    // An accepted click moves Target to the new mode's first length, 5 to 2 or 2 to 5. A refused
    // one leaves the value the case put there.
    EXPECT_EQ(frm.Target, c.accepted ? frm.LevelStep : c.target);
    EXPECT_EQ(frm.Playing, c.playing);
    EXPECT_EQ(levelShown(), 1);
}

// The last two cases show that Target is compared with the first length of the current mode only:
// 2 is refused in normal mode and 5 in Easy mode, though each would do in the other.
INSTANTIATE_TEST_SUITE_P(
    Guard, EasyGuardTest,
    ::testing::Values(GuardCase{"StartState", 0, false, 5, true}, GuardCase{"EasyFirstLevel", 0, true, 2, true},
                      GuardCase{"Playing", -1, false, 5, false}, GuardCase{"PlayingEasy", -1, true, 2, false},
                      GuardCase{"AnyNonZeroIsPlaying", 1, false, 5, false}, GuardCase{"LevelTwo", 0, false, 10, false},
                      GuardCase{"EasyLevelTwo", 0, true, 4, false}, GuardCase{"OffAtEasyLength", 0, false, 2, false},
                      GuardCase{"OnAtNormalLength", 0, true, 5, false}),
    [](const auto& c) { return std::string(c.param.name); });

struct ToggleCase {
    std::int16_t easyBefore;
    std::int16_t targetBefore;
    bool easyAfter;
    std::int16_t targetAfter;
};

void PrintTo(const ToggleCase& c, std::ostream* os) { *os << "EasyMode " << c.easyBefore << ", Target " << c.targetBefore; }

class ToggleEasyTest : public EasyModeTest, public ::testing::WithParamInterface<ToggleCase> {};

// Calls ToggleEasy directly, past the guard in the click handler, so it can be tried with a Target
// the guard would refuse.
TEST_P(ToggleEasyTest, EachTransitionSetsModeLookLabelStepAndFirstLength) {
    const ToggleCase c = GetParam();
    startGame();
    clickPad(wrongAnswer()); // GameOver and a partly filled gauge, which the switch leaves alone
    frm.EasyMode = c.easyBefore;
    frm.Target = c.targetBefore;
    const Frame before = snapshot();
    const std::uint64_t paints = frm.form.paints();
    const std::size_t cues = sound.cues().size();
    frm.ToggleEasy();
    expectMode(c.easyAfter);
    // Target follows the mode only when it stood at the old mode's first length. So 5 becomes 2
    // when Easy goes on, while 10 stays 10.
    EXPECT_EQ(frm.Target, c.targetAfter);
    EXPECT_EQ(frm.form.paints(), paints) << "no forced repaint";
    EXPECT_EQ(sound.cues().size(), cues) << "the cue belongs to the click";
    const Frame after = snapshot();
    EXPECT_EQ(after.level, before.level);
    EXPECT_EQ(after.barHeight, before.barHeight);
    EXPECT_EQ(after.ready, before.ready);
    EXPECT_EQ(after.over, before.over);
    EXPECT_EQ(after.win, before.win);
}

// The last case has EasyMode 1 instead of -1: any value but 0 counts as on, so the toggle turns it
// off.
INSTANTIATE_TEST_SUITE_P(Transitions, ToggleEasyTest,
                         ::testing::Values(ToggleCase{0, 5, true, 2}, ToggleCase{0, 10, true, 10},
                                           ToggleCase{-1, 2, false, 5}, ToggleCase{-1, 4, false, 4},
                                           ToggleCase{1, 2, false, 5}));

TEST_F(EasyModeTest, TwoClicksFromTheStartGoThereAndBack) {
    clickSwitch();
    expectMode(true);
    EXPECT_EQ(frm.Target, 2);
    EXPECT_EQ(levelShown(), 1);
    clickSwitch();
    expectMode(false);
    EXPECT_EQ(frm.Target, 5);
    EXPECT_EQ(levelShown(), 1);
    EXPECT_EQ(ticks(), 2);
}

TEST_F(EasyModeTest, OnlyTheSwitchsAreaTakesTheClick) {
    // The right edge is exclusive. With it at x 46 the last column that takes a click is 45, and
    // the test clicks on both sides of that border.
    const platform::Rect r = frm.Check1.drawnRect();
    clickAt({r.x + r.width, r.y + r.height / 2}); // x 46, on the drawn word
    clickAt({55, 325});                            // "Easy"
    clickSwitch(platform::button::Right);          // the platform's click is the left button's
    EXPECT_EQ(ticks(), 0);
    expectMode(false);
    clickAt({r.x + r.width - 1, r.y + r.height - 1}); // its last pixel
    EXPECT_EQ(ticks(), 1);
}

// SetUp has opened the panel, so F1 closes it here and the window shrinks to 293 px, above the
// switch.
TEST_F(EasyModeTest, WithThePanelClosedTheSwitchIsOutsideTheWindow) {
    pressKey(platform::vk::F1);
    ASSERT_EQ(frm.form.height(), 293);
    clickSwitch();
    EXPECT_EQ(ticks(), 0);
    expectMode(false);
}

// Clicks once while the first turn waits for its answer and once in the next turn. Target is still
// 5 both times, so it is the running game alone that blocks the switch.
TEST_F(EasyModeTest, AClickDuringAGameDoesNothing) {
    startGame();
    clickSwitch();
    answerTurn();
    clickSwitch();
    EXPECT_EQ(ticks(), 0);
    expectMode(false);
    EXPECT_EQ(frm.Target, 5);
}

// The wrong pad ends the game and leaves Target at 5, which is all the guard asks for. The switch
// does not clear the GameOver banner or the gauge; both stay as the lost game left them.
TEST_F(EasyModeTest, AfterAWrongPadAtLevelOneTheSwitchActsAtOnce) {
    startGame();
    clickPad(wrongAnswer());
    const Frame before = snapshot();
    clickSwitch();
    expectMode(true);
    EXPECT_EQ(frm.Target, 2);
    EXPECT_TRUE(frm.GameOver.visible());
    EXPECT_EQ(frm.imgBarra.height(), before.barHeight);
}

// Completing level 1 raised Target to 10 and losing does not lower it, so the guard refuses
// although no game is running. F4 brings Target back to 5 and the same click is then accepted.
TEST_F(EasyModeTest, AfterAWrongPadAtLevelTwoTheSwitchWaitsForAReset) {
    startGame();
    answerLevel();
    clickPad(wrongAnswer());
    ASSERT_EQ(frm.Target, 10);
    clickSwitch();
    expectMode(false);
    EXPECT_EQ(ticks(), 0);
    pressKey(platform::vk::F4);
    clickSwitch();
    expectMode(true);
    EXPECT_EQ(frm.Target, 2);
}

// Neither a reset nor a new game changes the mode; the sequence lengths of 2 prove it. The game is
// then lost at level 1 so that the switch can act without another reset, and the next sequence has
// 5 steps.
TEST_F(EasyModeTest, TheModeLastsThroughGamesAndResets) {
    clickSwitch();
    startGame();
    EXPECT_EQ(frm.Sequence.size(), 2u) << "level 1 of Easy mode";
    answerLevel();
    EXPECT_EQ(frm.Target, 4);
    EXPECT_EQ(levelShown(), 2);
    pressKey(platform::vk::F4);
    expectMode(true);
    EXPECT_EQ(frm.Target, 2);
    startGame();
    EXPECT_EQ(frm.Sequence.size(), 2u);
    clickPad(wrongAnswer());
    clickSwitch();
    expectMode(false);
    startGame();
    EXPECT_EQ(frm.Sequence.size(), 5u);
}

} // namespace
