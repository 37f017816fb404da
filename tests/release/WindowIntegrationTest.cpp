// What a desktop reads off the game window: its icon and its window class, under a window
// manager as on a user's desktop.
#include "LaunchedGame.h"

#include "game/Skin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/wait.h>

namespace release {
namespace {

// The desktop entry's StartupWMClass, by which a desktop ties the window to the entry.
std::string startupWmClass() {
    std::ifstream in(MELODRIX_DESKTOP_ENTRY);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("StartupWMClass=", 0) == 0) return line.substr(15);
    return "";
}

TEST(WindowIntegration, GameWindowCarriesItsIconAndWindowClass) {
    e2e::XSession::Options options;
    options.windowManager = {"openbox", "--sm-disable"};
    e2e::XSession x(options);
    LaunchedGame g(x, {MELODRIX_PROGRAM});

    const auto [name, cls] = x.windowClass(g.window);
    EXPECT_TRUE(cls == "Melodrix" || name == "melodrix") << "WM_CLASS \"" << name << "\", \"" << cls << "\"";
    const std::string wanted = startupWmClass();
    EXPECT_TRUE(!wanted.empty() && (wanted == name || wanted == cls))
        << "StartupWMClass \"" << wanted << "\" against WM_CLASS \"" << name << "\", \"" << cls << "\"";

    // _NET_WM_ICON: width, height, then ARGB pixels; the 64 x 64 picture must be among its sizes.
    const std::vector<unsigned long> icon = x.cardinals(g.window, "_NET_WM_ICON");
    ASSERT_GE(icon.size(), 2u) << "no _NET_WM_ICON";
    std::size_t at = 0;
    bool found = false;
    while (at + 2 <= icon.size() && !found) {
        const unsigned long w = icon[at], h = icon[at + 1];
        if (w == 64 && h == 64) found = true;
        else at += 2 + w * h;
    }
    ASSERT_TRUE(found) << "no 64 x 64 icon; the first is " << icon[0] << " x " << icon[1];
    ASSERT_GE(icon.size(), at + 2 + 64 * 64);

    // Its pixels are the device in miniature, transparent where the icon's mask says so.
    const game::Skin skin = game::Skin::load();
    ASSERT_EQ(skin.icon.width, 64);
    long differ = 0, transparent = 0;
    for (int y = 0; y < 64; ++y)
        for (int px = 0; px < 64; ++px) {
            const auto got = static_cast<std::uint32_t>(icon[at + 2 + static_cast<std::size_t>(y * 64 + px)]);
            const std::uint32_t want = skin.icon.at(px, y);
            const bool clear = (want >> 24) == 0;
            transparent += clear ? 1 : 0;
            differ += clear ? ((got >> 24) != 0) : (got != (want | 0xFF000000u));
        }
    EXPECT_EQ(differ, 0) << "icon pixels unlike the window's icon picture";
    EXPECT_GT(transparent, 0) << "the round device leaves its corners clear";
    EXPECT_LT(transparent, 64 * 64 / 2);

    const std::optional<int> status = g.powerOff(LaunchedGame::Off::Button);
    ASSERT_TRUE(status) << g.said();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << g.said();
}

} // namespace
} // namespace release
