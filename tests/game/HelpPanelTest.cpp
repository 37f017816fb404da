// The help button's looks and the bottom panel's height.
#include "GameFixture.h"

using namespace gametest;

namespace {

// Sends mouse and key input to the game window and checks which picture the help button shows,
// which cue plays and how tall the window becomes. The press half shows the pressed picture and
// plays the cue; the release half toggles the panel, so the height moves between 293 closed and
// 423 open, while HelpClosed goes between -1 and 0. The small helpers queue one event and then run
// the loop, so a test can check the state between the two halves.
class HelpPanelTest : public GameFixture {
protected:
    enum class Look { Normal, Pressed, Hover, Other };
    // Works by comparing the button's current picture with the skin's three; Other catches a
    // picture that matches none of them, so a test expecting a known look still fails.
    Look look() const {
        const platform::Picture& p = frm.Help.picture();
        if (p == frm.skin.imgHN) return Look::Normal;
        if (p == frm.skin.imgHP) return Look::Pressed;
        if (p == frm.skin.ImgHL) return Look::Hover;
        return Look::Other;
    }
    platform::Point help() const { return centreOf(frm.Help); }
    void down(platform::Point p, std::int16_t b = platform::button::Left) {
        ws.mouseDown(id(), p.x, p.y, now(), b);
        run();
    }
    void up(platform::Point p, std::int16_t b = platform::button::Left) {
        ws.mouseUp(id(), p.x, p.y, now(), b);
        run();
    }
    void move(platform::Point p, std::int16_t buttons = 0) {
        ws.mouseMove(id(), p.x, p.y, now(), buttons);
        run();
    }
    platform::Rect screenBounds() const { return ws.window(id())->bounds(); }
};

TEST_F(HelpPanelTest, AClickOpensThePanelAndTheNextClosesIt) {
    const platform::Rect start = screenBounds();
    down(help());
    EXPECT_EQ(look(), Look::Pressed);
    EXPECT_EQ(sound.heard(), std::vector<std::string>{"close.wav Background"});
    EXPECT_EQ(frm.form.height(), 293) << "the press opens nothing";
    up(help());
    EXPECT_EQ(look(), Look::Normal);
    EXPECT_EQ(frm.HelpClosed, 0);
    EXPECT_EQ(frm.form.height(), 423);
    EXPECT_EQ(screenBounds(), (platform::Rect{start.x, start.y, 320, 423})) << "the top edge stays";
    // The release left the normal look although the pointer is on the button, so it takes a fresh
    // move to bring the hover look.
    move(help());
    EXPECT_EQ(look(), Look::Hover);
    down(help());
    up(help());
    EXPECT_EQ(frm.HelpClosed, -1);
    EXPECT_EQ(screenBounds(), start);
}

TEST_F(HelpPanelTest, MovingWhileHeldShowsHoverAndTheReleaseStillToggles) {
    down(help());
    move(help(), platform::button::Left);
    EXPECT_EQ(look(), Look::Hover);
    move({160, 20}, platform::button::Left); // off the button, still held
    EXPECT_EQ(look(), Look::Hover) << "the held button keeps the mouse";
    up({160, 20});
    EXPECT_EQ(look(), Look::Normal);
    EXPECT_EQ(frm.form.height(), 423);
}

TEST_F(HelpPanelTest, OnlyTheBareSurfaceGivesTheNormalLookBack) {
    openPanel();
    move(help());
    ASSERT_EQ(look(), Look::Hover);
    // Moves over other controls do not reach the bare surface, so the hover look must outlast all
    // six of these points.
    const platform::Point others[] = {centreOf(frm.Level), centreOf(frm.New), centreOf(*frm.boton[1]),
                                      centreOf(frm.Trans), centreOf(frm.imgBarra), centreOf(frm.Reset1)};
    for (platform::Point p : others) {
        move(p);
        EXPECT_EQ(look(), Look::Hover) << "at " << p.x << ", " << p.y;
    }
    move({160, 20});
    EXPECT_EQ(look(), Look::Normal);
    move({160, 21});
    EXPECT_EQ(look(), Look::Normal) << "every move over the bare surface";
}

TEST_F(HelpPanelTest, EveryMouseButtonWorksTheHelpButton) {
    for (std::int16_t b : {platform::button::Right, platform::button::Middle}) {
        // Read before each click because the first button opens the panel and the second closes it
        // again: -1 becomes 0, then 0 becomes -1.
        const std::int16_t closed = frm.HelpClosed;
        down(help(), b);
        EXPECT_EQ(look(), Look::Pressed);
        up(help(), b);
        EXPECT_EQ(frm.HelpClosed, closed != 0 ? 0 : -1) << "button " << b;
    }
}

TEST_F(HelpPanelTest, AHeldF1PressesAgainAndTogglesOnce) {
    // Three key-downs 30 ms apart with no key-up stand for a held key; each one replays the cue,
    // but the height waits for the key-up.
    for (int i = 0; i < 3; ++i) ws.keyDown(id(), platform::vk::F1, now() + 30u * static_cast<unsigned>(i));
    run();
    EXPECT_EQ(look(), Look::Pressed);
    EXPECT_EQ(sound.heard(), (std::vector<std::string>(3, "close.wav Background")));
    EXPECT_EQ(frm.form.height(), 293);
    ws.keyUp(id(), platform::vk::F1, now());
    run();
    EXPECT_EQ(look(), Look::Normal);
    EXPECT_EQ(frm.form.height(), 423);
}

TEST_F(HelpPanelTest, ClosingAndOpeningLeaveBannersAndGaugeAsTheyStand) {
    openPanel();
    startGame();
    answerTurn();
    const Frame before = snapshot();
    pressKey(platform::vk::F1);
    EXPECT_EQ(frm.form.height(), 293);
    answerTurn(); // the game goes on while the panel is closed
    // Two answered turns put the game in turn 3 of 5, so the gauge is 82 × 3/5 = 49.2, and
    // reopening the panel must not redraw it at an older value.
    EXPECT_FLOAT_EQ(frm.imgBarra.height(), 49.2f);
    pressKey(platform::vk::F1);
    const Frame after = snapshot();
    EXPECT_EQ(after.ready, before.ready);
    EXPECT_TRUE(after.ready);
    EXPECT_EQ(after.height, 423);
    EXPECT_FLOAT_EQ(after.barHeight, 49.2f);
}

} // namespace
