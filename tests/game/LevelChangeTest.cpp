// A won level: the fanfare, the win show, the next level by itself, and the finale after the tenth.
#include "GameFixture.h"

#include "game/ToneFile.h"

#include <algorithm>
#include <ostream>

using namespace gametest;
using platform::SoundMode;

namespace {

// Plays whole levels through and checks what follows the last right release: its pauses, cues,
// painted frames and final state. That release does not return until the win show is over and,
// below the tenth level, the next level's first turn has played. For this reason the tests call
// PadDown and PadUp directly, taking the time and the counts between them. The same path is then
// followed up to the tenth level in both modes, where the finale takes the place of a next level.
class LevelChangeTest : public GameFixture {};

TEST_F(LevelChangeTest, AWonLevelOfFiveBringsTheFanfareTheWinShowAndLevelTwo) {
    startGame();
    const std::size_t firstPressCue = sound.cues().size();
    // Turns 1 to 4 take 1 + 2 + 3 + 4 = 10 releases; the four clicks below and the held last pad
    // bring the sum to 15.
    for (int turn = 1; turn < 5; ++turn) answerTurn();
    for (int i = 0; i < 4; ++i) clickPad(frm.Sequence[static_cast<std::size_t>(i)]);
    const std::int16_t last = frm.Sequence[4];
    frm.PadDown(last);
    // Counting the ToEnd cues leaves out the playback, which sounds in Background mode.
    const auto presses = std::count_if(sound.cues().begin() + static_cast<std::ptrdiff_t>(firstPressCue), sound.cues().end(),
                                       [](const auto& c) { return c.mode == SoundMode::ToEnd; });
    EXPECT_EQ(presses, 15) << "a level of 5 takes 15 releases";

    // Read after PadDown, whose tone has already moved the clock, so the times below count from
    // the release.
    const std::uint64_t t = now();
    const std::size_t firstFrame = frames.size(), firstCue = sound.cues().size(), firstSleep = clock.sleeps().size();
    frm.PadUp(last);

    // The win show is 32 × 100 ms after a 1000 ms pause. Then come 3000 before the centre is
    // pressed, 100 until it is released, and the first turn's own 1000, 150 and 150.
    std::vector<int> pauses{1000};
    pauses.insert(pauses.end(), 32, 100);
    for (int p : {3000, 100, 1000, 150, 150}) pauses.push_back(p);
    EXPECT_EQ(std::vector<int>(clock.sleeps().begin() + static_cast<std::ptrdiff_t>(firstSleep), clock.sleeps().end()), pauses);

    const auto cues = cuesFrom(firstCue);
    ASSERT_EQ(cues.size(), 3u);
    EXPECT_EQ(sound.heard(firstCue), (std::vector<std::string>{"Trumpet.wav Background", "start.wav Background",
                                                               game::toneFile(frm.Sequence[0]) + " Background"}));
    EXPECT_EQ(cues[0].at, t + 1000);
    // 1000 + 3200 + 3000 = 7200 to the centre's press. Its release comes at 7300, and the first
    // tone 1000 + 150 later, at 8450.
    EXPECT_EQ(cues[1].at, t + 7200);
    EXPECT_EQ(cues[2].at, t + 8450) << "8.45 s of pauses to the next level's first tone";

    const auto f = framesFrom(firstFrame);
    auto won = std::find_if(f.begin(), f.end(), [](const Frame& x) { return x.win; });
    ASSERT_NE(won, f.end());
    EXPECT_EQ(won->at, t + 1000);
    EXPECT_FALSE(won->ready);
    EXPECT_EQ(won->level, 1);
    EXPECT_FLOAT_EQ(won->barHeight, 82.0f) << "the gauge stays full through the win";
    auto two = std::find_if(f.begin(), f.end(), [](const Frame& x) { return x.level == 2; });
    ASSERT_NE(two, f.end());
    EXPECT_EQ(two->at, t + 7200) << "\"02\" shows with the next paint after the win show";
    EXPECT_EQ(two->lit, Frame::centre);
    // The search starts at the win frame, since frames before it may still show the old level's
    // GameReady.
    auto ready = std::find_if(won, f.end(), [](const Frame& x) { return x.ready; });
    ASSERT_NE(ready, f.end());
    EXPECT_EQ(ready->at, t + 7300);
    EXPECT_FALSE(ready->win);
    EXPECT_FLOAT_EQ(ready->barHeight, 0.0f);
    EXPECT_EQ(ready->lit, 0u);

    EXPECT_EQ(frm.Target, 10);
    EXPECT_EQ(frm.Sequence.size(), 10u);
    EXPECT_EQ(levelShown(), 2);
    // The gauge divides its full 82 by the new length: 82 / 10 = 8.2.
    EXPECT_FLOAT_EQ(frm.imgBarra.height(), 8.2f) << "the first turn of ten shows 1/10";
    EXPECT_EQ(frm.TurnLast, 0);
    EXPECT_EQ(frm.PressIndex, -1);
    EXPECT_EQ(frm.Busy, 0);
    EXPECT_EQ(frm.Playing, -1);
    // One seeding for the first game and one for the level change; the draws are 5 + 10 = 15.
    EXPECT_EQ(random.seeds, 2) << "the next level draws a new sequence";
    EXPECT_EQ(random.draws, 15);
}

// The step is both the length of level 1 and the number of pads each level adds: level 3 has 15
// pads in Normal and 6 in Easy.
struct ModeCase {
    bool easy;
    std::int16_t step;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << (c.easy ? "Easy" : "Normal"); }

class TenthLevelTest : public LevelChangeTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(TenthLevelTest, TheFinaleEndsTheGameAndTheLengthReturnsToLevelOne) {
    const ModeCase m = GetParam();
    if (m.easy) {
        openPanel();
        clickAt(centreOf(frm.Check1));
    }
    ASSERT_EQ(frm.LevelStep, m.step);
    shrinkWindow();
    startGame();
    for (int level = 1; level <= 9; ++level) {
        ASSERT_EQ(frm.Target, m.step * level);
        ASSERT_EQ(frm.Sequence.size(), static_cast<std::size_t>(m.step * level));
        answerLevel();
        ASSERT_EQ(levelShown(), level + 1);
        ASSERT_EQ(frm.Busy, 0);
    }
    ASSERT_EQ(frm.Target, m.step * 10);
    // The first game seeds once and the nine level changes once each.
    EXPECT_EQ(random.seeds, 10) << "each level draws its own sequence";
    // All but the final turn, then all but the final pad of it. In Normal that is 49 turns and 49
    // answers, which leaves the 50th pad to be held and released by hand.
    for (int turn = 1; turn < frm.Target; ++turn) answerTurn();
    for (int i = 0; i + 1 < frm.Target; ++i) answer(frm.Sequence[static_cast<std::size_t>(i)]);
    restoreWindow();
    const std::int16_t last = frm.Sequence.back();
    frm.PadDown(last);

    const std::uint64_t t = now();
    const std::size_t firstCue = sound.cues().size(), firstSleep = clock.sleeps().size();
    frm.PadUp(last);
    // The finale's 5000 replaces the 3000 pause and the next first turn, so no start cue follows
    // the fanfare.
    EXPECT_EQ(now() - t, 1000u + 3200u + 5000u) << "pause, win show and finale";
    EXPECT_EQ(sleptSince(firstSleep), 1000 + 3200 + 5000);
    EXPECT_EQ(sound.heard(firstCue), std::vector<std::string>{"Trumpet.wav Background"});

    // Target is already back at level 1's length while Sequence, TurnLast and PressIndex still
    // hold the finished level. The new game started at the end of this test is what brings them
    // into line.
    EXPECT_EQ(frm.Target, m.step);
    EXPECT_EQ(frm.LevelStep, m.step);
    EXPECT_EQ(levelShown(), 1);
    EXPECT_TRUE(frm.YouWin.visible());
    EXPECT_FALSE(frm.GameReady.visible());
    EXPECT_FALSE(frm.GameOver.visible());
    EXPECT_FLOAT_EQ(frm.imgBarra.height(), 82.0f);
    // The gauge is anchored at its lower edge, 319 + 82 = 401, so top and height have to change
    // together.
    EXPECT_FLOAT_EQ(frm.imgBarra.top(), 319.0f);
    EXPECT_EQ(frm.Playing, -1);
    // Playing stays set after the finale, unlike after a wrong pad, so it is Busy that tells this
    // state from a running turn.
    EXPECT_EQ(frm.Busy, -1);
    EXPECT_EQ(frm.TurnLast, m.step * 10);
    // One past the last index, not the -1 that an ordinary completed turn leaves.
    EXPECT_EQ(frm.PressIndex, m.step * 10);
    EXPECT_EQ(frm.Sequence.size(), static_cast<std::size_t>(m.step * 10));
    EXPECT_FALSE(frm.Image1.visible());
    EXPECT_TRUE(frames.back().lit & Frame::centre) << "the last lit centre is painted before it is hidden";

    // The next ordinary paint shows the centre dark.
    toolkit.dispatch(platform::Event{});
    EXPECT_EQ(frames.back().lit, 0u);

    // Pads and the Easy switch are dead now.
    const std::size_t deadFrom = frames.size(), deadCue = sound.cues().size();
    clickPad(0);
    pressKey(platform::vk::Right);
    openPanel();
    clickAt(centreOf(frm.Check1));
    for (const std::string& c : sound.heard(deadCue)) EXPECT_EQ(c, "close.wav Background") << "only the help button sounds";
    // No frame may show any light, either from the clicked pad or from the arrow key.
    for (const Frame& x : framesFrom(deadFrom)) EXPECT_EQ(x.lit, 0u);
    EXPECT_EQ(frm.LevelStep, m.step);
    EXPECT_EQ(frm.EasyMode, m.easy ? -1 : 0);
    EXPECT_EQ(frm.PressIndex, m.step * 10);

    // The new game takes its length from Target, which the finale has reset, and its first turn
    // clears Busy.
    startGame();
    EXPECT_EQ(frm.Sequence.size(), static_cast<std::size_t>(m.step));
    EXPECT_EQ(frm.Busy, 0);
    EXPECT_TRUE(frm.GameReady.visible());
    EXPECT_FALSE(frm.YouWin.visible());
    EXPECT_EQ(levelShown(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothModes, TenthLevelTest, ::testing::Values(ModeCase{false, 5}, ModeCase{true, 2}),
                         [](const auto& c) { return std::string(c.param.easy ? "Easy" : "Normal"); });

} // namespace
