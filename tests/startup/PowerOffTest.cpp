// Power-off by the button or Escape, and the game window's unload, on the virtual clock.
#include "tests/startup/ProgramFixture.h"

using namespace platform;
using startuptest::SplashPaint;

namespace {

struct PowerOffCase {
    const char* name;
    std::int16_t mouseButton; // 0: the Escape key
    int closeLength;          // ms of close.wav; 0: the file is missing
};

void PrintTo(const PowerOffCase& c, std::ostream* os) { *os << c.name; }

const PowerOffCase powerOffCases[] = {
    {"OffLeftButton", button::Left, 700},
    {"OffRightButton", button::Right, 700},
    {"OffMiddleButton", button::Middle, 700},
    {"EscapeKey", 0, 700},
    {"OffWithoutCloseWav", button::Left, 0},
};

class PowerOff : public startuptest::ProgramFixture, public ::testing::WithParamInterface<PowerOffCase> {
protected:
    void SetUp() override {
        if (GetParam().closeLength > 0) recorded.setLength("close.wav", GetParam().closeLength);
        startAndForget();
        const WindowId game = frm.form.id();
        const std::int16_t b = GetParam().mouseButton;
        if (b != 0) {
            headless.mouseDown(game, 83, 224, 3000, b); // on Off
            headless.mouseUp(game, 83, 224, 3100, b);
        } else {
            headless.keyDown(game, vk::Escape, 3000);
            headless.keyUp(game, vk::Escape, 3100);
        }
    }
};

TEST_P(PowerOff, ClosesThroughTheCutDownSplash) {
    const std::uint64_t hide = 3100 + static_cast<std::uint64_t>(GetParam().closeLength) + 500; // ms
    const std::uint64_t end = hide + 2500;                                                      // ms
    const std::string h = std::to_string(hide), e = std::to_string(end);
    toolkit.run();
    EXPECT_EQ(ws.timeline(), (std::vector<std::string>{
                                 "2500 Melodrix present 320x293", // what Load changed shows before the loop waits
                                 "3000 Melodrix present 320x293", // the down look, at once; nothing more after the handler
                                 "3100 Melodrix present 320x293", // the up look shows before the closing sound
                                 "3100 - play close.wav ToEnd",
                                 h + " Melodrix hide",
                                 h + " splash create splash without taskbar button",
                                 h + " splash bounds 0,0 239x228",
                                 h + " - play sample.wav Loop", // from its start
                                 h + " splash bounds 0,0 239x178",
                                 h + " splash bounds 520,423 239x178", // centred at its new height
                                 h + " splash present 239x178",
                                 h + " splash show",
                                 h + " splash focus", // its forced repaint found nothing new to send
                                 e + " splash destroy",
                                 e + " - stop", // the game window's unload
                                 e + " Melodrix destroy",
                             }));
    EXPECT_EQ(clock.sleeps(), (std::vector<int>{500, 2500}));
    EXPECT_FALSE(toolkit.anyLoaded()) << "the message loop ends";
}

TEST_P(PowerOff, SplashComesBackAfreshWithoutItsStatusLine) {
    const std::uint64_t hide = 3100 + static_cast<std::uint64_t>(GetParam().closeLength) + 500; // ms
    toolkit.run();
    EXPECT_EQ(splashesBuilt, 2);
    EXPECT_EQ(splashPaints, (std::vector<SplashPaint>{{hide, "", 178, false}, {hide, "", 178, false}}));
    ASSERT_NE(program.splash(), nullptr);
    EXPECT_EQ(program.splash()->form.width(), 239);
}

TEST_P(PowerOff, ButtonIsUpBeforeTheClosingSound) {
    std::vector<std::string> atPlay;
    sound.onPlay = [&](std::string_view file) {
        atPlay.push_back(std::string(file) + (frm.Off.picture() == frm.skin.imgOff[0] ? " up" : " down") +
                         (gameShown() ? " shown" : " hidden"));
    };
    toolkit.run();
    EXPECT_EQ(atPlay, (std::vector<std::string>{"close.wav up shown", "sample.wav up hidden"}));
}

INSTANTIATE_TEST_SUITE_P(ByButtonAndKey, PowerOff, ::testing::ValuesIn(powerOffCases),
                         [](const auto& p) { return std::string(p.param.name); });

// However the game window goes, its unload stops the sound.
struct UnloadTest : startuptest::ProgramFixture {};

TEST_F(UnloadTest, QuitFromTheWindowSystemStopsTheSound) {
    startAndForget();
    headless.quit(3000);
    toolkit.run();
    EXPECT_EQ(ws.timeline(), (std::vector<std::string>{"2500 Melodrix present 320x293", "3000 - stop", "3000 Melodrix destroy"}));
    EXPECT_FALSE(toolkit.anyLoaded());
}

TEST_F(UnloadTest, UnloadingTheGameWindowStopsTheSound) {
    startAndForget();
    frm.form.unload();
    EXPECT_EQ(ws.timeline(), (std::vector<std::string>{"2500 - stop", "2500 Melodrix destroy"}));
}

} // namespace
