// The centre button, new games and the turns of a level.
#include "GameFixture.h"

#include "game/ToneFile.h"

#include <algorithm>

using namespace gametest;
using platform::SoundMode;

namespace {

// Starts games through the centre button or NewGame and checks how a turn is timed, drawn and
// played back. A release of the centre seeds and draws a sequence, then plays the first turn; each
// completed turn plays the next one, longer by a tone. Playback blocks until it has finished, so
// input that arrives meanwhile waits in the queue, and several tests queue clicks to pin down that
// order. The frames, cues and sleeps recorded along the way are compared by time, counted from a
// mark taken before the action.
class NewGameTest : public GameFixture {
protected:
    // The frames that first showed a played look, one per tone.
    std::vector<Frame> toneFrames(std::size_t first) const {
        std::vector<Frame> out;
        unsigned before = 0;
        // Takes a frame when the played lights go from none to some, so repaints of the same tone
        // count once. It relies on a dark frame between tones, which also keeps two tones in a row
        // on the same pad apart.
        for (const Frame& f : framesFrom(first)) {
            if ((f.lit & Frame::played) != 0 && (before & Frame::played) == 0) out.push_back(f);
            before = f.lit;
        }
        return out;
    }
    // The low four bits of lit are the pressed looks and the next four the played ones: bit 6 set
    // means pad 2. Gives -1 when no played look is lit, and the lowest pad if there were several.
    static int playedPad(const Frame& f) {
        for (int k = 4; k < 8; ++k)
            if (f.lit & (1u << k)) return k - 4;
        return -1;
    }
};

TEST_F(NewGameTest, FirstTurnPlaysOneToneAfterAPauseWithTheGaugeAtOneFifth) {
    const std::uint64_t t0 = now();
    // Marks taken before the action, so each later look at the records leaves out what the setup
    // produced.
    const std::size_t firstFrame = frames.size(), firstCue = sound.cues().size(), firstSleep = clock.sleeps().size();
    startGame();

    ASSERT_EQ(frm.Sequence.size(), 5u);
    const std::int16_t pad = frm.Sequence[0];
    const auto cues = cuesFrom(firstCue);
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0].file, "start.wav");
    EXPECT_EQ(cues[0].mode, SoundMode::Background);
    EXPECT_EQ(cues[0].at, t0);
    EXPECT_EQ(cues[1].file, game::toneFile(pad));
    EXPECT_EQ(cues[1].mode, SoundMode::Background);
    // The 1000 ms pause and the 150 ms dark gap before the tone make 1150; the light then stays on
    // for the last 150.
    EXPECT_EQ(cues[1].at, t0 + 1150);
    EXPECT_EQ(std::vector<int>(clock.sleeps().begin() + static_cast<std::ptrdiff_t>(firstSleep), clock.sleeps().end()),
              (std::vector<int>{1000, 150, 150}));

    const auto f = framesFrom(firstFrame);
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.front().lit, Frame::centre) << "the press lights the centre";
    // The release: centre dark, GameReady, gauge empty, all at once.
    auto empty = std::find_if(f.begin(), f.end(), [](const Frame& x) { return x.ready; });
    ASSERT_NE(empty, f.end());
    EXPECT_EQ(empty->at, t0);
    EXPECT_EQ(empty->lit, 0u);
    EXPECT_FLOAT_EQ(empty->barHeight, 0.0f);
    EXPECT_FLOAT_EQ(empty->barTop, 401.0f);
    // One second later the gauge moves to 1/5 before anything is lit.
    auto fifth = std::find_if(empty, f.end(), [](const Frame& x) { return x.barHeight > 0; });
    ASSERT_NE(fifth, f.end());
    EXPECT_EQ(fifth->at, t0 + 1000);
    EXPECT_EQ(fifth->lit, 0u);
    // One fifth of 82 is 16.4, and the top moves up by as much from the empty gauge's 401 to
    // 384.6.
    EXPECT_FLOAT_EQ(fifth->barHeight, 16.4f);
    EXPECT_FLOAT_EQ(fifth->barTop, 384.6f);

    const auto tones = toneFrames(firstFrame);
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].at, t0 + 1150) << "lit from the moment its sound starts";
    // A frame stores how many cues had started when it was painted: here the start cue and the
    // tone itself.
    EXPECT_EQ(tones[0].cues, firstCue + 2) << "the sound starts before the light is painted";
    EXPECT_EQ(playedPad(tones[0]), pad);
    EXPECT_NE(tones[0].busy, 0);
    EXPECT_EQ(f.back().at, t0 + 1300);
    EXPECT_EQ(f.back().busy, 0) << "Busy clear 150 ms after the tone started";
    EXPECT_EQ(f.back().lit, 0u);

    EXPECT_EQ(frm.Playing, -1);
    EXPECT_EQ(frm.Busy, 0);
    EXPECT_EQ(frm.TurnLast, 0);
    EXPECT_EQ(frm.PressIndex, -1);
    EXPECT_EQ(ws.focused(), id()) << "the game window takes the focus after the first turn";
}

TEST_F(NewGameTest, TurnRTakesOneSecondPlusThreeHundredMsATone) {
    startGame();
    for (std::int16_t r = 2; r <= 5; ++r) {
        // Turn r - 1 needs r - 1 answers, and the last is kept back. For r = 4 this clicks places
        // 0 and 1 and leaves place 2 for the timed release.
        for (std::int16_t i = 0; i + 1 < r - 1; ++i) clickPad(frm.Sequence[static_cast<std::size_t>(i)]);
        // The release that completes turn r - 1 runs turn r.
        const std::int16_t last = frm.Sequence[static_cast<std::size_t>(r - 2)];
        frm.PadDown(last);
        // Marked after PadDown so that the press's own tone and frames do not count towards turn
        // r.
        const std::size_t firstFrame = frames.size();
        const std::uint64_t start = now();
        frm.PadUp(last);
        // Each tone costs 150 dark and 150 lit: turn 5 takes 1000 + 5 × 300 = 2500 ms.
        EXPECT_EQ(now() - start, static_cast<std::uint64_t>(1000 + 300 * r)) << "turn " << r;
        EXPECT_EQ(frm.TurnLast, r - 1);
        // Completing a turn sets the answer index back, ready for the next turn's first answer at
        // 0.
        EXPECT_EQ(frm.PressIndex, -1);
        const auto tones = toneFrames(firstFrame);
        ASSERT_EQ(tones.size(), static_cast<std::size_t>(r));
        for (std::int16_t i = 0; i < r; ++i) {
            EXPECT_EQ(playedPad(tones[static_cast<std::size_t>(i)]), frm.Sequence[static_cast<std::size_t>(i)]);
            // Tone i follows i full tones of 300 ms: the third one, i = 2, starts at 1150 + 600 =
            // 1750.
            EXPECT_EQ(tones[static_cast<std::size_t>(i)].at, start + 1150 + 300u * static_cast<unsigned>(i));
            // The gauge already stands at the new turn's share when the first tone lights, and
            // keeps it through the whole turn.
            EXPECT_FLOAT_EQ(tones[static_cast<std::size_t>(i)].barHeight, 82.0f * static_cast<float>(r) / 5.0f);
        }
    }
}

struct DrawCase {
    float r;
    std::int16_t pad;
};

TEST_F(NewGameTest, EachDrawBecomesAPadAndNeverFour) {
    // The values sit on both sides of each quarter's edge. A draw of exactly 1.0 times 4 would
    // give 4, one past the last pad, and has to come out as 3.
    const DrawCase cases[] = {{0.0f, 0},  {0.2499999f, 0}, {0.25f, 1},       {0.4999999f, 1}, {0.5f, 2},
                              {0.7499999f, 2}, {0.75f, 3}, {0.99999994f, 3}, {1.0f, 3}};
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.r);
        random.play({c.r});
        const int seeds = random.seeds, draws = random.draws;
        // Called without the button, so no earlier click adds seeds or draws to the counts.
        frm.NewGame();
        EXPECT_EQ(random.seeds, seeds + 1) << "re-seeded at every new game";
        EXPECT_EQ(random.draws, draws + 5) << "one draw for each element";
        EXPECT_EQ(frm.Sequence, std::vector<std::int16_t>(5, c.pad));
    }
}

TEST_F(NewGameTest, TheCentreButtonDuringAGameRestartsTheLevelWithANewSequence) {
    startGame();
    answerTurn();
    answerTurn();
    clickPad(frm.Sequence[0]); // one answer into turn 3
    ASSERT_EQ(frm.PressIndex, 0);
    const std::size_t firstFrame = frames.size();
    const int seeds = random.seeds;
    clickNew();
    EXPECT_EQ(random.seeds, seeds + 1);
    EXPECT_EQ(frm.Target, 5);
    EXPECT_EQ(frm.Sequence.size(), 5u);
    EXPECT_EQ(frm.TurnLast, 0);
    EXPECT_EQ(frm.PressIndex, -1);
    EXPECT_EQ(frm.Busy, 0);
    // Repeated heights are folded into one, which leaves the steps the gauge made: 82 × 3/5 = 49.2
    // from turn 3, then 0, then 16.4.
    std::vector<float> heights;
    for (const Frame& f : framesFrom(firstFrame))
        if (heights.empty() || heights.back() != f.barHeight) heights.push_back(f.barHeight);
    EXPECT_EQ(heights, (std::vector<float>{49.2f, 0.0f, 16.4f})) << "the gauge goes to 0, then to 1/5";
}

TEST_F(NewGameTest, TheCentreButtonAfterAWrongPadRestartsTheSameLevel) {
    startGame();
    answerLevel();
    ASSERT_EQ(frm.Target, 10);
    // The wrong pad ends the game but leaves Target at 10, which is why the centre button starts
    // level 2 again and not level 1.
    clickPad(wrongAnswer());
    ASSERT_EQ(frm.Playing, 0);
    ASSERT_EQ(frm.Busy, -1);
    ASSERT_TRUE(frm.GameOver.visible());
    clickNew();
    EXPECT_EQ(frm.Target, 10);
    EXPECT_EQ(frm.Sequence.size(), 10u);
    EXPECT_EQ(levelShown(), 2);
    EXPECT_FALSE(frm.GameOver.visible());
    EXPECT_TRUE(frm.GameReady.visible());
    EXPECT_EQ(frm.Playing, -1);
    EXPECT_EQ(frm.Busy, 0) << "the first turn clears what the fail show left set";
}

TEST_F(NewGameTest, TheCentreButtonDuringPlaybackActsWhenThePlaybackHasEnded) {
    startGame();
    // Copied now, because the queued new game replaces Sequence before the cues are compared.
    const std::int16_t first = frm.Sequence[0], second = frm.Sequence[1];
    const std::uint64_t t = now();
    const std::size_t firstCue = sound.cues().size();
    clickPadLater(first, t);
    // Half a second in, the window is still busy with the answer and turn 2, so both halves of
    // this click stay queued.
    ws.mouseDown(id(), centreOf(frm.New).x, centreOf(frm.New).y, t + 500);
    ws.mouseUp(id(), centreOf(frm.New).x, centreOf(frm.New).y, t + 500);
    run();
    const auto cues = cuesFrom(firstCue);
    ASSERT_GE(cues.size(), 5u);
    EXPECT_EQ(sound.heard(firstCue), (std::vector<std::string>{game::toneFile(first) + " ToEnd", game::toneFile(first) + " Background",
                                                               game::toneFile(second) + " Background", "start.wav Background",
                                                               game::toneFile(frm.Sequence[0]) + " Background"}))
        << "the answer, turn 2's playback, then the new game";
    // The answer's tone, then turn 2's 1000 + 2 × 300 = 1600 ms, and the queued press is taken up
    // at once.
    EXPECT_EQ(cues[3].at, t + toneMs + 1600) << "after turn 2 has played";
    EXPECT_EQ(frm.TurnLast, 0) << "a new game";
}

TEST_F(NewGameTest, TheCentreButtonDuringALevelChangeActsAfterTheNextLevelsFirstTurn) {
    startGame();
    for (int turn = 1; turn < 5; ++turn) answerTurn();
    for (int i = 0; i < 4; ++i) clickPad(frm.Sequence[static_cast<std::size_t>(i)]);
    const std::uint64_t t = now();
    const std::size_t firstCue = sound.cues().size();
    const std::int16_t last = frm.Sequence[4];
    // This is the fifteenth release, the one that wins the level; the centre click queued below
    // falls inside the level change.
    clickPadLater(last, t);
    ws.mouseDown(id(), centreOf(frm.New).x, centreOf(frm.New).y, t + 2000);
    ws.mouseUp(id(), centreOf(frm.New).x, centreOf(frm.New).y, t + 2000);
    const int seeds = random.seeds;
    run();
    const std::vector<std::string> heard = sound.heard(firstCue);
    ASSERT_EQ(heard.size(), 6u);
    EXPECT_EQ(heard[0], game::toneFile(last) + " ToEnd");
    EXPECT_EQ(heard[1], "Trumpet.wav Background");
    EXPECT_EQ(heard[2], "start.wav Background") << "the level change's own press";
    // The queued new game has already replaced the sequence this tone came from, so its pad is no
    // longer known; dropping the first character compares the part that is the same for every pad.
    EXPECT_EQ(heard[3].substr(1), "c.wav Background") << "the next level's first tone";
    EXPECT_EQ(heard[4], "start.wav Background") << "the queued press, after the next level's first tone";
    EXPECT_EQ(heard[5], game::toneFile(frm.Sequence[0]) + " Background");
    // The level change needs 1000 + 3200 + 3000 + 100 = 7300 ms and its first turn 1300 more, 8600
    // in all.
    EXPECT_EQ(sound.cues()[firstCue + 4].at, t + toneMs + 8600);
    // One seeding by the level change and one by the queued release.
    EXPECT_EQ(random.seeds, seeds + 2);
    EXPECT_EQ(frm.Target, 10) << "the queued release starts the new level again";
    EXPECT_EQ(frm.Busy, 0);
}

TEST_F(NewGameTest, AHeldSpaceLightsTheCentreAgainAndStartsOneGame) {
    // Three downs and a single up: each down runs the press half, while the sequence is drawn
    // once, on the up.
    ws.keyDown(id(), platform::vk::Space, now());
    ws.keyDown(id(), platform::vk::Space, now() + 500);
    ws.keyDown(id(), platform::vk::Space, now() + 530);
    ws.keyUp(id(), platform::vk::Space, now() + 600);
    run();
    EXPECT_EQ(sound.heard(), (std::vector<std::string>{"start.wav Background", "start.wav Background", "start.wav Background",
                                                       game::toneFile(frm.Sequence[0]) + " Background"}))
        << "a press on every repeat, then one game's first turn";
    EXPECT_EQ(random.seeds, 1);
    EXPECT_EQ(frm.Playing, -1);
    EXPECT_EQ(frm.Sequence.size(), 5u);
}

// The press half lights the centre and sounds; the drawing and the Playing flag belong to the
// release.
TEST_F(NewGameTest, APressWithoutAReleaseStartsNothing) {
    ws.mouseDown(id(), centreOf(frm.New).x, centreOf(frm.New).y, now());
    run();
    EXPECT_TRUE(frm.Image1.visible());
    EXPECT_EQ(frm.Playing, 0);
    EXPECT_TRUE(frm.Sequence.empty());
    EXPECT_EQ(sound.heard(), std::vector<std::string>{"start.wav Background"});
}

TEST_F(NewGameTest, AnyMouseButtonWorksTheCentreButton) {
    // The second round clicks while the first round's game is running, so it also shows a restart
    // with another button.
    for (std::int16_t b : {platform::button::Right, platform::button::Middle}) {
        const int seeds = random.seeds;
        clickAt(centreOf(frm.New), b);
        EXPECT_EQ(random.seeds, seeds + 1) << "button " << b;
        EXPECT_EQ(frm.Playing, -1);
    }
}


} // namespace
