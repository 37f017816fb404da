// Windows as X shows them: class, taskbar state, bounds, outline and pixels.
#include "SdlOnX.h"


#include <X11/keysym.h>

#include <csignal>
#include <cstdlib>

namespace platform {
namespace {

using e2e::Box;
using namespace std::chrono_literals;

TEST_F(SdlOnX, WithoutDisplayOpenFailsNamingDisplay) {
    // The fixture's own window system is closed first, so that open() below starts with no
    // connection in place.
    system_.reset();
    // Copied into a string, because the pointer from getenv may not survive the unsetenv.
    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    std::string error;
    auto none = SdlWindowSystem::open(&error);
    // Put back before the checks, so that a failed one does not leave the process without a
    // display.
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_FALSE(none);
    EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;
    // The message has to fit on one line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST_F(SdlOnX, ScreenSizeIsTheDisplays) {
    EXPECT_EQ(system_->screenSize(), (Size{1024, 768}));
}

TEST_P(SdlOnXWithOrWithoutWm, AWindowIsCreatedHiddenWithTheProgramsClassAndNoTaskbarButton) {
    // window() and not shown(): the class, title and taskbar state have to be there before the
    // window is first mapped.
    auto w = window({100, 100, 120, 80}, "splash");
    ASSERT_NE(w->xWindow(), 0u);
    EXPECT_FALSE(x().viewable(w->xWindow()));
    EXPECT_EQ(x().name(w->xWindow()), "splash");
    // The pair is WM_CLASS: the instance name, then the class name.
    EXPECT_EQ(x().windowClass(w->xWindow()), (std::pair<std::string, std::string>{"melodrix", "Melodrix"}));
    const auto state = x().atoms(w->xWindow(), "_NET_WM_STATE");
    EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_SKIP_TASKBAR"), state.end());
    w->setVisible(true);
    EXPECT_TRUE(e2e::XSession::waitUntil([&] { return x().viewable(w->xWindow()); }));
    w->setVisible(false);
    // Mapping and unmapping go through the X server, and the window manager if there is one, so
    // both are polled for.
    EXPECT_TRUE(e2e::XSession::waitUntil([&] { return !x().viewable(w->xWindow()); }));
}

TEST_P(SdlOnXWithOrWithoutWm, BoundsPlaceTheContentAndPositionReadsItBack) {
    auto w = shown({150, 120, 200, 100});
    EXPECT_EQ(x().geometry(w->xWindow()), (Box{150, 120, 200, 100}));
    EXPECT_EQ(w->position(), (Point{150, 120}));
    // Only the height changes; the comparison of the whole box also catches a window that shifts
    // when it is resized.
    w->setBounds({150, 120, 200, 60});
    EXPECT_TRUE(e2e::XSession::waitUntil([&] { return x().geometry(w->xWindow()) == Box{150, 120, 200, 60}; }))
        << "got " << x().geometry(w->xWindow()).height;
}

TEST_P(SdlOnXWithOrWithoutWm, TheOutlineIsTheBoundingAndInputShapeFromTheFirstShowOn) {
    auto w = window({200, 200, 200, 100});
    w->setOutline(knobbed());
    w->present(Image(200, 100, 0xFF00FF00u)); // the surface comes after the outline
    w->setVisible(true);
    ASSERT_TRUE(e2e::XSession::waitUntil([&] { return x().viewable(w->xWindow()); }));
    const Region outline = knobbed();
    // The bounding shape decides what is drawn and the input shape what takes clicks. They are
    // separate in X, so each is checked.
    for (const auto& shape : {x().boundingShape(w->xWindow()), x().inputShape(w->xWindow())}) {
        // The boxes of a shape do not overlap, so their areas add up: 17600 for this outline,
        // where a full rectangle would give 20000.
        std::int64_t area = 0;
        for (const Box& b : shape) area += static_cast<std::int64_t>(b.width) * b.height;
        EXPECT_EQ(area, outline.area());
        // The points test both sides of the edges. The upper and lower bands cover x 30 to 169, so
        // (29, 10) and (170, 90) are outside and (30, 10) is inside, while (195, 50) is in the
        // wide band only.
        for (Point p : {Point{5, 5}, Point{5, 95}, Point{195, 50}, Point{100, 50}, Point{29, 10}, Point{30, 10}, Point{170, 90}})
            EXPECT_EQ(e2e::contains(shape, p.x, p.y), outline.contains(p.x, p.y)) << p.x << "," << p.y;
    }
    // What shows: the window's pixels inside, the root's outside.
    const std::uint32_t root = x().pixel(5, 5);
    EXPECT_EQ(x().pixel(200 + 100, 200 + 50), 0x00FF00u);
    EXPECT_EQ(x().pixel(200 + 5, 200 + 5), root) << "a corner outside the outline is drawn";

    // A new size and a new frame keep it.
    w->setBounds({200, 200, 200, 60});
    // The frame has the new height of 60. Its colour differs from the first one, so the wait below
    // cannot be met by the old pixels.
    w->present(Image(200, 60, 0xFF0000FFu));
    EXPECT_TRUE(e2e::XSession::waitUntil([&] { return x().pixel(200 + 100, 200 + 30) == 0x0000FFu; }));
    // (100, 50) is in the middle band, which still reaches it in a window 60 high; (5, 5) is still
    // cut off.
    EXPECT_TRUE(e2e::contains(x().boundingShape(w->xWindow()), 100, 50));
    EXPECT_FALSE(e2e::contains(x().boundingShape(w->xWindow()), 5, 5));
    EXPECT_FALSE(e2e::contains(x().inputShape(w->xWindow()), 5, 5));
}

TEST_F(SdlOnX, TheIconGoesToTheWindowManagerInArgb) {
    auto w = window({10, 10, 50, 50});
    Image icon(4, 2, 0xFF112233u);
    icon.at(3, 1) = 0x00000000u; // transparent corner
    w->setIcon(icon);
    // The property holds the width, the height and then the pixels row by row, so pixel (3, 1) of
    // the 4 x 2 icon is at 2 + 1 * 4 + 3 = 2 + 7.
    const std::vector<unsigned long> got = x().cardinals(w->xWindow(), "_NET_WM_ICON");
    ASSERT_EQ(got.size(), 2u + 8u);
    EXPECT_EQ(got[0], 4u);
    EXPECT_EQ(got[1], 2u);
    EXPECT_EQ(got[2], 0xFF112233u);
    // Only the alpha is compared; the colour under a transparent pixel does not matter.
    EXPECT_EQ(got[2 + 7] >> 24, 0u) << "the transparent pixel is opaque";
}

TEST_F(SdlOnX, PresentShowsTheImagesPixels) {
    auto w = shown({300, 300, 64, 48});
    Image img(64, 48, 0xFF102030u);
    // The right half is light and the left half dark, so swapped channels or a shifted image show
    // up.
    for (int y = 0; y < 48; ++y)
        for (int x0 = 32; x0 < 64; ++x0) img.at(x0, y) = 0xFFF0E0D0u;
    w->present(img);
    // This pixel has neither the colour shown() filled the window with nor that of the left half,
    // so a match means the new frame has arrived.
    EXPECT_TRUE(e2e::XSession::waitUntil([&] { return x().pixel(300 + 40, 300 + 10) == 0xF0E0D0u; }));
    EXPECT_EQ(x().pixel(300 + 10, 300 + 10), 0x102030u);
}

} // namespace
} // namespace platform
