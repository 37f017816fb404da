// The game window after start-up, and where the mouse lands where controls overlap.
#include "GameFixture.h"

#include <ostream>
#include <sstream>

using namespace gametest;

namespace {

class WindowTest : public GameFixture {};

TEST_F(WindowTest, AfterStartUpTheGameStandsStill) {
    EXPECT_EQ(frm.form.width(), 320);
    EXPECT_EQ(frm.form.height(), 293);
    EXPECT_TRUE(frm.form.visible());
    EXPECT_TRUE(frm.form.picture() == frm.skin.imgFondo);
    EXPECT_EQ(levelShown(), 1);
    EXPECT_FALSE(frm.GameReady.visible() || frm.GameOver.visible() || frm.YouWin.visible());
    EXPECT_TRUE(frm.Check1.picture() == frm.skin.imgCheck[0]);
    EXPECT_TRUE(frm.Multiply.picture() == frm.skin.imgMultiply[1]);
    EXPECT_TRUE(frm.Off.picture() == frm.skin.imgOff[0]);
    EXPECT_TRUE(frm.Reset1.picture() == frm.skin.imgReset[0]);
    EXPECT_TRUE(frm.Help.picture() == frm.skin.imgHN);
    EXPECT_EQ(frm.Playing, 0);
    EXPECT_EQ(frm.Busy, 0);
    EXPECT_EQ(frm.HelpClosed, -1);
    EXPECT_EQ(frm.EasyMode, 0);
    EXPECT_EQ(frm.LevelStep, 5);
    EXPECT_EQ(frm.Target, 5);
    EXPECT_EQ(frm.TurnLast, 0);
    EXPECT_EQ(frm.PressIndex, 0);
    EXPECT_TRUE(frm.Sequence.empty());
}

enum class Reaches { Nothing, Help, New };

struct PointCase {
    int x, y; // px
    Reaches reaches;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.x << ", " << c.y; }

class CornerTest : public WindowTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(CornerTest, TheCentreButtonsCornersBelongToLevelAndHelp) {
    const PointCase c = GetParam();
    clickAt({c.x, c.y});
    // The first cue tells which control took the click: the help button plays close.wav, the
    // centre button start.wav, and silence means neither was reached.
    const auto heard = sound.heard();
    const bool help = !heard.empty() && heard.front() == "close.wav Background";
    const bool centre = !heard.empty() && heard.front() == "start.wav Background";
    EXPECT_EQ(help, c.reaches == Reaches::Help);
    // Help opens the panel, from 293 to 423 px; a start leaves the height alone.
    EXPECT_EQ(frm.form.height(), c.reaches == Reaches::Help ? 423 : 293);
    EXPECT_EQ(centre, c.reaches == Reaches::New);
    EXPECT_EQ(frm.Playing, c.reaches == Reaches::New ? -1 : 0);
    if (c.reaches == Reaches::Nothing) {
        EXPECT_TRUE(heard.empty());
    }
}

// The points lie on both sides of the seams, some one pixel apart: at y 106, x 200 starts a game
// and x 201 reaches help; at x 206, y 111 is help and y 112 the centre.
INSTANTIATE_TEST_SUITE_P(Stacking, CornerTest,
                         ::testing::Values(PointCase{107, 106, Reaches::Nothing}, PointCase{112, 108, Reaches::Nothing},
                                           PointCase{109, 107, Reaches::Nothing}, PointCase{201, 106, Reaches::Help},
                                           PointCase{206, 111, Reaches::Help}, PointCase{203, 109, Reaches::Help},
                                           PointCase{113, 106, Reaches::New}, PointCase{107, 109, Reaches::New},
                                           PointCase{200, 106, Reaches::New}, PointCase{206, 112, Reaches::New},
                                           PointCase{157, 158, Reaches::New}, PointCase{206, 209, Reaches::New}));

TEST_F(WindowTest, TheBareSurfaceTakesPressesAndDoubleClicksAndDoesNothing) {
    const platform::Rect bounds = ws.window(id())->bounds();
    ws.mouseDown(id(), 160, 20, now());
    // The double click is posted as an event of its own between the press and the release, so the
    // surface gets all three kinds.
    ws.post(now(), {platform::EventType::DoubleClick, id(), 160, 20, platform::button::Left, platform::button::Left, 0, 0});
    ws.mouseUp(id(), 160, 20, now());
    // Nothing has been delivered yet, so this count is the state before the input, and an equal
    // count after run means no repaint.
    const std::size_t paints = frames.size();
    run();
    EXPECT_TRUE(sound.cues().empty());
    EXPECT_EQ(frames.size(), paints);
    EXPECT_EQ(ws.window(id())->bounds(), bounds) << "the window does not move";
    EXPECT_EQ(ws.moveLoops(), 0);
    EXPECT_EQ(frm.Playing, 0);
}

// A move over the banners' place: a shown banner takes it; hidden ones let it reach the bare
// surface below, which gives the help button its normal look back.
enum class Banner { None, Ready, Over, Win, ResetAway };

// The names are looked up by enum value, so the table must keep the order of Banner. The same text
// becomes the test name below.
void PrintTo(Banner b, std::ostream* os) {
    constexpr const char* names[] = {"None", "Ready", "Over", "Win", "ResetAway"};
    *os << names[static_cast<int>(b)];
}

class BannerStackingTest : public WindowTest, public ::testing::WithParamInterface<Banner> {
protected:
    // Brings the game to the point where the wanted banner, or none, is on show by playing through
    // the fixture rather than by setting visibility.
    void reach(Banner b) {
        switch (b) {
        case Banner::None: break;
        case Banner::Ready: startGame(); break;
        case Banner::Over:
            startGame();
            clickPad(wrongAnswer());
            break;
        case Banner::Win: // the tenth level's last answer: YouWin stays after the finale
            // Target is set before the start so that the sequence gets 50 entries; moving TurnLast
            // to 49 and PressIndex to 48 then leaves one answer, entry 49, to the end.
            frm.Target = 50;
            startGame();
            frm.TurnLast = 49;
            frm.PressIndex = 48;
            answer(frm.Sequence[49]);
            break;
        case Banner::ResetAway:
            startGame();
            clickPad(wrongAnswer());
            // The reset takes GameOver away again, so this differs from None in that a banner was
            // shown earlier.
            pressKey(platform::vk::F4);
            break;
        }
    }
};

TEST_P(BannerStackingTest, OnlyAShownBannerTakesTheMouseOverItsPlace) {
    const Banner b = GetParam();
    openPanel();
    reach(b);
    const bool shown = b == Banner::Ready || b == Banner::Over || b == Banner::Win;
    ASSERT_EQ(frm.GameReady.visible(), b == Banner::Ready);
    ASSERT_EQ(frm.GameOver.visible(), b == Banner::Over);
    ASSERT_EQ(frm.YouWin.visible(), b == Banner::Win);
    // The centre of GameReady serves as the place of all three banners.
    const platform::Point help = centreOf(frm.Help), banner = centreOf(frm.GameReady);
    // The first move gives the help button its hover look; without it the button would look normal
    // in either case and the second move would prove nothing.
    ws.mouseMove(id(), help.x, help.y, now());
    ws.mouseMove(id(), banner.x, banner.y, now());
    run();
    const bool normal = frm.Help.picture() == frm.skin.imgHN, hover = frm.Help.picture() == frm.skin.ImgHL;
    // Checked first because the next line takes everything that is not normal as the banner having
    // caught the move.
    ASSERT_TRUE(normal || hover) << "the help button shows its normal or its hover look";
    EXPECT_EQ(normal, !shown) << "expected the move to reach " << (shown ? "the banner" : "the bare surface") << ", got "
                              << (normal ? "the bare surface" : "the banner");
}

INSTANTIATE_TEST_SUITE_P(Banners, BannerStackingTest,
                         ::testing::Values(Banner::None, Banner::Ready, Banner::Over, Banner::Win, Banner::ResetAway),
                         [](const auto& c) {
                             std::ostringstream os;
                             PrintTo(c.param, &os);
                             return os.str();
                         });

} // namespace
