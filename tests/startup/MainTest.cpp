// Start-up: Main, the splash window and the game window's shaping step, on the virtual clock.
#include "tests/startup/ProgramFixture.h"

using namespace platform;
using startuptest::SplashPaint;

namespace {

struct MainTest : startuptest::ProgramFixture {};

// Fixes the order of window calls, sounds and times in one list. Several entries share a time, so
// their order in the log is the only evidence of which came first.
TEST_F(MainTest, RunsTheWholeStartUpInOrder) {
    program.Main();
    // The splash is created first, so the first entry holds its id. It is read from the log
    // because the window itself is gone by now.
    const WindowId splashId = ws.log().calls().at(0).window;
    // Entries read "at title what", so a creation shows the title twice. Sounds belong to no
    // window and stand under "-".
    EXPECT_EQ(ws.timeline(), (std::vector<std::string>{
                                 "0 splash create splash without taskbar button",
                                 "0 splash bounds 0,0 239x228",
                                 "0 - play sample.wav Loop",
                                 "0 splash bounds 520,398 239x228", // centred
                                 "0 splash present 239x228",
                                 "0 splash show",
                                 "0 splash focus",
                                 "0 Melodrix create Melodrix without taskbar button",
                                 "0 Melodrix bounds 0,0 320x423",
                                 "0 splash focus", // the shaping step begins
                                 "0 splash present 239x228",
                                 "500 splash present 239x228",
                                 "1000 splash present 239x228",
                                 "1000 Melodrix outline 96350", // before it first shows
                                 "1000 Melodrix bounds 480,300 320x423", // centred for 320 x 423
                                 "1000 Melodrix present 320x423",
                                 "1000 Melodrix show behind " + std::to_string(splashId), // the splash keeps the focus
                                 "2500 - stop",
                                 "2500 Melodrix bounds 480,300 320x293",
                                 "2500 splash destroy",
                                 "2500 Melodrix focus", // handed on by the splash that held it
                             }));
    // The sleeps add up to 2500 ms, the time of the last entries. The first two separate the
    // stages of the shaping step, and the third keeps the splash up after the game window has
    // appeared.
    EXPECT_EQ(clock.sleeps(), (std::vector<int>{500, 500, 1500}));
}

TEST_F(MainTest, StatusLineShowsTheThreeStagesWhileTheGameWindowIsShaped) {
    program.Main();
    // Four paints match the four splash presents in the timeline: one with an empty status line,
    // then one for each stage. Each text must be painted before the sleep that follows it, or its
    // stage would go by unseen.
    EXPECT_EQ(splashPaints, (std::vector<SplashPaint>{
                                {0, "", 228, false},
                                {0, "Initialize Surface Capture", 228, false},
                                {500, "Create Surface from Mask", 228, false},
                                {1000, "Release Surface Capture", 228, false},
                            }));
    // The splash object outlives its window, so its label can still be read after Main returns.
    ASSERT_NE(program.splash(), nullptr);
    EXPECT_EQ(program.splash()->Label2.text(), "Release Surface Capture") << "it leaves with the last text on it";
}

TEST_F(MainTest, MusicLoopsFromTheStartAndStopsWhileTheSplashStillShows) {
    std::vector<std::string> atStop;
    // The callback runs inside stop, before the recording player gets the call, so it sees the
    // windows as they are at that moment. It has to be set before Main, which does not return
    // until the splash is gone.
    sound.onStop = [&] {
        const HeadlessWindow* splash = headless.window(program.splash()->form.id());
        // The window lookup may give null, which counts as gone.
        atStop.push_back(splash && splash->visible() ? "splash shown" : "splash gone");
        atStop.push_back(gameShown() ? "game shown" : "game hidden");
    };
    program.Main();
    EXPECT_EQ(atStop, (std::vector<std::string>{"splash shown", "game shown"}));
    // One start and one stop: the loop is not restarted between the stages.
    ASSERT_EQ(recorded.cues().size(), 2u);
    EXPECT_EQ(recorded.cues()[0].file, "sample.wav");
    EXPECT_EQ(recorded.cues()[0].mode, SoundMode::Loop);
    EXPECT_EQ(recorded.cues()[0].at, 0u);
    EXPECT_TRUE(recorded.cues()[1].stop);
    EXPECT_EQ(recorded.cues()[1].at, 2500u) << "1500 ms after the game window shows";
}

TEST_F(MainTest, SplashStaysInFrontWithTheFocusThenHandsItToTheGameWindow) {
    std::vector<WindowId> stackedAtStop;
    WindowId focusedAtStop = 0;
    // Only raw ids are stored here; they are matched to the two windows after Main has finished.
    sound.onStop = [&] {
        stackedAtStop = headless.stacking();
        focusedAtStop = headless.focused();
    };
    program.Main();
    const WindowId splash = ws.log().calls().at(0).window; // its create comes first
    const WindowId game = frm.form.id();
    EXPECT_EQ(stackedAtStop, (std::vector<WindowId>{game, splash})) << "bottom first: the splash in front";
    EXPECT_EQ(focusedAtStop, splash);
    // With the splash destroyed, the game window is alone in the stack and must have received the
    // focus.
    EXPECT_EQ(headless.stacking(), (std::vector<WindowId>{game}));
    EXPECT_EQ(headless.focused(), game) << "the remaining window is the active one";
}

TEST_F(MainTest, LeavesOnlyTheShapedGameWindowAtItsPlace) {
    program.Main();
    // The splash is unloaded but its object remains, while the loaded game form keeps the toolkit
    // from being empty.
    EXPECT_FALSE(program.splash()->form.loaded());
    EXPECT_TRUE(frm.form.loaded());
    EXPECT_TRUE(toolkit.anyLoaded());
    EXPECT_EQ(frm.form.width(), 320);
    EXPECT_EQ(frm.form.height(), 293);
    // The place is worked out for the height of 423 and kept when the window is cut to 293, so the
    // final window is not centred vertically.
    EXPECT_EQ(frm.form.position(), (Point{(Screen.width - 320) / 2, (Screen.height - 423) / 2}));
    const HeadlessWindow* w = headless.window(frm.form.id());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->visible());
    EXPECT_EQ(w->bounds(), (Rect{480, 300, 320, 293}));
    EXPECT_TRUE(w->options().skipTaskbar);
    ASSERT_NE(w->outline(), nullptr);
    EXPECT_EQ(w->outline()->area(), 96350);
    // The outline is not cut with the window: it reaches down to y 28 + 392 = 420, past the final
    // height of 293. Its box would hold 314 × 392 = 123088 pixels, so an area of 96350 shows that
    // it is a shape and not a full rectangle.
    EXPECT_EQ(w->outline()->extents(), (Rect{1, 28, 314, 392}));
}

// Checks the values and pictures that a first game depends on, after the whole start-up has run.
TEST_F(MainTest, GameStartsInItsInitialState) {
    program.Main();
    EXPECT_EQ(frm.Playing, 0);
    EXPECT_EQ(frm.Busy, 0);
    EXPECT_EQ(frm.HelpClosed, -1);
    EXPECT_EQ(frm.EasyMode, 0);
    EXPECT_EQ(frm.LevelStep, 5);
    EXPECT_EQ(frm.Target, 5);
    EXPECT_EQ(frm.TurnLast, 0);
    EXPECT_EQ(frm.PressIndex, 0);
    EXPECT_TRUE(frm.Sequence.empty());

    // The mask is needed only to build the outline; it must not remain as the visible picture.
    EXPECT_TRUE(frm.form.picture() == frm.skin.imgFondo) << "the background replaced the mask";
    EXPECT_TRUE(frm.Level.picture() == frm.skin.Nivel1[1]) << "level \"01\"";
    EXPECT_EQ(frm.imgBarra.height(), 1.0f);
    EXPECT_EQ(frm.imgBarra.top(), 400.0f);
    EXPECT_FALSE(frm.GameReady.visible());
    EXPECT_FALSE(frm.GameOver.visible());
    EXPECT_FALSE(frm.YouWin.visible());
    EXPECT_TRUE(frm.Check1.picture() == frm.skin.imgCheck[0]);
    // Multiply starts on its picture 1, unlike Check1, Off and Reset1, which start on picture 0.
    EXPECT_TRUE(frm.Multiply.picture() == frm.skin.imgMultiply[1]);
    EXPECT_TRUE(frm.Off.picture() == frm.skin.imgOff[0]);
    EXPECT_TRUE(frm.Reset1.picture() == frm.skin.imgReset[0]);
    EXPECT_TRUE(frm.Help.picture() == frm.skin.imgHN);
    for (const Control* knob : frm.Moveit) EXPECT_EQ(knob->tooltip(), "Left click to move.");
}

TEST_F(MainTest, StatusLineIsDrawnCentredInItsColourAndFont) {
    program.Main();
    // The renderer keeps only the last font and colour it was given, so these checks describe the
    // last text drawn during start-up.
    EXPECT_NE(text.lastFont.family.find("Sans"), std::string::npos) << text.lastFont.family;
    EXPECT_EQ(text.lastFont.points, 9);
    EXPECT_TRUE(text.lastFont.bold);
    EXPECT_EQ(text.lastColor, 0x918FAFu) << "RGB 145, 143, 175";

    // "Release Surface Capture": 23 characters, 138 px, centred in 221 px from x 8.
    const Image& frame = program.splash()->form.frame();
    // The division drops the half pixel: (221 - 138) / 2 = 41, so the text covers x 49 to 186.
    const int left = 8 + (221 - 23 * startuptest::BlockTextRenderer::CharWidth) / 2;
    const int right = left + 23 * startuptest::BlockTextRenderer::CharWidth - 1;
    const std::uint32_t ink = 0xFF918FAFu;
    // The test renderer fills the whole text block, so two opposite corners must have the ink
    // colour and the pixels just outside must not. This fixes the position to the pixel without
    // depending on a real font.
    EXPECT_EQ(frame.at(left, 204), ink);
    // The bottom row is 204 + 11 - 1 = 214.
    EXPECT_EQ(frame.at(right, 204 + startuptest::BlockTextRenderer::Height - 1), ink);
    EXPECT_NE(frame.at(left - 1, 204), ink);
    EXPECT_NE(frame.at(right + 1, 204), ink);
    EXPECT_NE(frame.at(left, 203), ink);
}

} // namespace
