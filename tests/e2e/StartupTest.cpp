// Start-up on a real X server: the splash, then the game window cut to its mask's outline.
#include "GameWindows.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>

namespace e2e {
namespace {

constexpr int ScreenW = 1024, ScreenH = 768; // px, the session's screen

TEST(Startup, ShowsTheSplashThenTheShapedGameWindow) {
    const Mask mask = loadMask();
    ASSERT_EQ(mask.count(), 96350) << "the mask picture's inside";

    XSession x;
    const std::vector<std::uint32_t> before = x.grab({0, 0, ScreenW, ScreenH});
    ChildProcess game = x.launch({MELODRIX_PROGRAM});

    const std::optional<XWindow> splash = waitForNamed(x, SplashName);
    ASSERT_TRUE(splash) << game.output();
    EXPECT_EQ(x.geometry(*splash), (Box{(ScreenW - 239) / 2, (ScreenH - 228) / 2, 239, 228}));
    EXPECT_FALSE(findNamed(x, GameName)) << "the game window shows only when it is shaped";

    const std::optional<XWindow> w = waitForNamed(x, GameName);
    ASSERT_TRUE(w) << game.output();
    // Both shapes hold exactly the inside pixels, from the first moment the window shows.
    for (const auto& [kind, shape] : {std::pair{"bounding", x.boundingShape(*w)}, std::pair{"input", x.inputShape(*w)}}) {
        SCOPED_TRACE(std::string(kind) + " shape");
        EXPECT_EQ(shapeArea(shape), 96350);
        EXPECT_EQ(shapeMismatches(shape, mask, mask.height), std::vector<std::string>{});
    }

    // Start-up ends with the splash gone and the device alone, where centring for 320 x 423 put it.
    const Box done{(ScreenW - 320) / 2, (ScreenH - 423) / 2, 320, 293};
    EXPECT_TRUE(XSession::waitUntil([&] { return !findNamed(x, SplashName) && x.geometry(*w) == done; }))
        << "game window at " << x.geometry(*w).x << "," << x.geometry(*w).y << " " << x.geometry(*w).width << "x"
        << x.geometry(*w).height;

    // Outside the outline the screen shows what lay there before; inside, the device.
    const std::vector<std::uint32_t> after = x.grab({0, 0, ScreenW, ScreenH});
    long outsideChanged = 0, insideSame = 0, inside = 0;
    for (int py = 0; py < done.height; ++py)
        for (int px = 0; px < done.width; ++px) {
            const std::size_t at = static_cast<std::size_t>((done.y + py) * ScreenW + done.x + px);
            if (mask.at(px, py)) {
                ++inside;
                insideSame += after[at] == before[at] ? 1 : 0;
            } else {
                outsideChanged += after[at] != before[at] ? 1 : 0;
            }
        }
    EXPECT_EQ(outsideChanged, 0) << "pixels outside the outline drawn";
    EXPECT_LT(insideSame, inside / 100) << "the device is drawn inside the outline";
    if (outsideChanged != 0) x.savePng(done, x.folder() / "startup.png");

    // Nothing outside the outline takes the mouse.
    EXPECT_FALSE(isOrContains(x, *w, windowAt(x, done.x + 3, done.y + 3)));
    EXPECT_FALSE(isOrContains(x, *w, windowAt(x, done.x + 310, done.y + 290)));
    EXPECT_TRUE(isOrContains(x, *w, windowAt(x, done.x + 157, done.y + 35)));

    game.signal(SIGTERM);
    const std::optional<int> status = game.wait(10s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game.output();
}

} // namespace
} // namespace e2e
