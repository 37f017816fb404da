// The splash window's definition and its two handlers.
#include "game/Skin.h"
#include "startup/Splash.h"

#include "platform/HeadlessWindowSystem.h"
#include "platform/RecordingSoundPlayer.h"
#include "platform/Toolkit.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;

namespace {

// Members are destroyed in reverse order, so the splash goes before the toolkit and sound player
// it was built with. Holding it in an optional lets a test replace it while the clock and recorded
// cues carry on.
struct SplashTest : ::testing::Test {
    VirtualClock clock;
    HeadlessWindowSystem ws{clock, {1280, 1024}};
    Toolkit toolkit{ws, clock};
    RecordingSoundPlayer sound{clock};
    std::optional<startup::Splash> splash{std::in_place, toolkit, sound};
};

TEST_F(SplashTest, IsDefinedWithTheLogoAndAnEmptyStatusLine) {
    const Form& f = splash->form;
    EXPECT_EQ(f.width(), 239);
    EXPECT_EQ(f.height(), 228);
    const Picture logo = game::embeddedPicture("logo");
    EXPECT_EQ(f.picture().width(), logo.width());
    EXPECT_EQ(f.picture().height(), logo.height());
    // The embedded logo may be empty, and then the back colour has to show at this point instead.
    if (!logo.empty()) EXPECT_EQ(f.drawnPixel(120, 80), logo.rgb(120, 80));
    else EXPECT_EQ(f.drawnPixel(120, 80), 0xFFFFFFu) << "the white back colour";

    const Control& label = splash->Label2;
    EXPECT_EQ(label.kind(), ControlKind::Label);
    EXPECT_EQ(label.drawnRect(), (Rect{8, 204, 221, 17}));
    EXPECT_EQ(label.text(), "");
    EXPECT_EQ(label.foreColor, 0x918FAFu);
    EXPECT_TRUE(label.font.bold);
    EXPECT_EQ(label.font.points, 9);
    EXPECT_EQ(f.controls().size(), 1u) << "the status line is its only control";
}

TEST_F(SplashTest, EveryLoadStartsTheMusicLoopAndBuildsTheWindowAfresh) {
    splash->form.show();
    splash->Label2.setText("Release Surface Capture");
    // The label's top is at 204, so this height cuts it off. Text and height are both changed so
    // that anything carried over to the next splash would show below.
    splash->form.setHeight(178);
    splash->form.unload();
    EXPECT_EQ(sound.cues().size(), 1u) << "unloading does not stop the music";

    // A later time tells the second cue from the first. emplace then destroys the old splash
    // before it builds the new one.
    clock.advanceTo(4000);
    splash.emplace(toolkit, sound);
    splash->form.load();
    ASSERT_EQ(sound.cues().size(), 2u);
    for (const auto& cue : sound.cues()) {
        EXPECT_EQ(cue.file, "sample.wav");
        EXPECT_EQ(cue.mode, SoundMode::Loop);
    }
    EXPECT_EQ(sound.cues()[1].at, 4000u);
    EXPECT_EQ(splash->Label2.text(), "");
    EXPECT_EQ(splash->form.height(), 228);
    EXPECT_FALSE(splash->form.visible()) << "loaded, not shown";
}

// Adds only the parameter interface, because SplashTest already brings in the ::testing::Test
// base.
class SplashClick : public SplashTest, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(SplashClick, ChangesNothing) {
    splash->form.show();
    // Drops the cue from showing the window, so the check below sees only what the clicks cause.
    sound.clear();
    const std::uint64_t paints = splash->form.paints();
    const Point at = splash->form.position();
    // One point is on the picture, the other inside the label, which covers x 8 to 228 and y 204
    // to 220.
    for (Point p : {Point{120, 80}, Point{100, 210}}) ws.click(splash->form.id(), p.x, p.y, 100, GetParam());
    ws.mouseMove(splash->form.id(), 30, 30, 110);
    toolkit.run();
    EXPECT_TRUE(sound.cues().empty());
    EXPECT_EQ(splash->form.paints(), paints);
    EXPECT_EQ(splash->form.position(), at);
    EXPECT_EQ(splash->Label2.text(), "");
    EXPECT_TRUE(splash->form.visible());
}

INSTANTIATE_TEST_SUITE_P(Buttons, SplashClick, ::testing::Values(button::Left, button::Right, button::Middle));

} // namespace
