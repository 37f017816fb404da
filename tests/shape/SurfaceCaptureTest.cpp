/*
 * Checks how a region is built from a picture by leaving out the pixels of a key, and how it is
 * then given to a window. The region is a global optional that the fixture creates before each
 * test and drops afterwards; an observer records the rectangles as they are united, so both their
 * order and the final pixels can be compared. The fast path scans stored 8-bit rows with their
 * padding, while the fallback scans the window's drawn pixels, and size cases fix the border
 * between them. The last tests start, release and apply the region.
 */
#include "shape/SurfaceCapture.h"

#include "platform/HeadlessWindowSystem.h"
#include "platform/Toolkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using shape::SurfaceRegion;

namespace {

// Palette index i shows as 0x10i0i0: every index has its own colour.
std::vector<std::uint32_t> palette() {
    std::vector<std::uint32_t> p(256);
    // Index 2 becomes 0x100202 and index 5 becomes 0x100505. Because no two indexes share a
    // colour, the fallback can find the same shape from drawn colours as the fast path finds from
    // indexes.
    for (std::uint32_t i = 0; i < 256; ++i) p[i] = 0x100000u | i << 8 | i;
    return p;
}

Picture indexed(int width, int height, const std::vector<std::uint8_t>& topDown) {
    return Picture::fromIndexes(width, height, topDown, palette());
}

// The clock is declared before the window system and the toolkit because both are constructed from
// it, and members are initialised in this order.
struct SurfaceFixture : ::testing::Test {
    VirtualClock clock;
    HeadlessWindowSystem ws{clock, {800, 600}};
    Toolkit toolkit{ws, clock};
    std::vector<Rect> runs;
    // Appends to runs in the order of the calls. A test that captures more than once must clear
    // runs itself.
    shape::RowObserver record = [this](const Rect& r) { runs.push_back(r); };

    // The region is global, so each test gets a new empty one and leaves none behind for the next.
    void SetUp() override { SurfaceRegion.emplace(); }
    void TearDown() override { SurfaceRegion.reset(); }

    // The region holds exactly the pixels of the given rectangles, nothing of their neighbours.
    static void expectRegionIs(const std::vector<Rect>& rects, int width, int height) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(SurfaceRegion.has_value());
        std::int64_t area = 0;
        for (const Rect& r : rects) area += std::int64_t{r.width} * r.height;
        // The sum equals the area only when the rectangles do not overlap. This check also catches
        // stray pixels beyond the frame scanned below.
        EXPECT_EQ(SurfaceRegion->area(), area);
        // The scan goes one pixel past each edge, from -1 to width and height inclusive, to catch
        // runs that spill over.
        for (int y = -1; y <= height; ++y)
            for (int x = -1; x <= width; ++x) {
                bool inside = false;
                for (const Rect& r : rects) inside = inside || r.contains(x, y);
                EXPECT_EQ(SurfaceRegion->contains(x, y), inside) << "pixel " << x << "," << y;
            }
    }
};

// Turns a list into text such as "(2,0 2x1)(0,1 1x1)". Comparing texts checks order as well as
// content and gives readable failures.
std::string describe(const std::vector<Rect>& rects) {
    std::string s;
    for (const Rect& r : rects)
        s.append("(").append(std::to_string(r.x)).append(",").append(std::to_string(r.y)).append(" ")
            .append(std::to_string(r.width)).append("x").append(std::to_string(r.height)).append(")");
    return s;
}

// ---- The fast path: 8-bit pictures read from their stored bytes ----

struct FastCase {
    const char* name;
    int width;  // px; the stored row is padded to 4 bytes with index 0
    int height; // px
    std::vector<std::uint8_t> pixels; // top-down indexes
    std::int32_t keyIn;
    // The value the caller's variable must hold afterwards: the top-left index when keyIn is zero
    // or negative, otherwise keyIn itself.
    std::int32_t keyOut;
    std::vector<Rect> runs; // in the order they are united
};
// GoogleTest finds this overload by its name and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const FastCase& c, std::ostream* os) { *os << c.name; }

// With key 2, row 0 leaves columns 2 and 3, row 1 leaves columns 0 and 3 as two separate runs, and
// row 2 leaves nothing.
const std::vector<std::uint8_t> twoAndFive = {2, 2, 5, 5,
                                              5, 2, 2, 5,
                                              2, 2, 2, 2};

// Keys of 256 and more must be compared at full width: 261 cut to a byte would be 5 and give the
// runs of the key 5 case. The padding cases show that the scan covers whole stored rows. A row of
// 5 px is stored in 8 bytes, so with key 1 the three zero bytes join the region as {5, 0, 3, 1};
// with key 0 the padding matches the key and adds nothing.
const FastCase fastCases[] = {
    {"KeyZeroTakesTheTopLeftIndex", 4, 3, twoAndFive, 0, 2, {{2, 0, 2, 1}, {0, 1, 1, 1}, {3, 1, 1, 1}}},
    {"NegativeKeyTakesTheTopLeftIndex", 4, 3, twoAndFive, -7, 2, {{2, 0, 2, 1}, {0, 1, 1, 1}, {3, 1, 1, 1}}},
    {"KeyOfOneOrMoreIsUsedAsItIs", 4, 3, twoAndFive, 5, 5, {{0, 0, 2, 1}, {1, 1, 2, 1}, {0, 2, 4, 1}}},
    {"AbsentKeyGivesOneRunARow", 4, 3, twoAndFive, 1, 1, {{0, 0, 4, 1}, {0, 1, 4, 1}, {0, 2, 4, 1}}},
    {"Key256MatchesNoByte", 4, 3, twoAndFive, 256, 256, {{0, 0, 4, 1}, {0, 1, 4, 1}, {0, 2, 4, 1}}},
    {"Key261IsNotCutToAByte", 4, 3, twoAndFive, 256 + 5, 256 + 5, {{0, 0, 4, 1}, {0, 1, 4, 1}, {0, 2, 4, 1}}},
    {"IndexZeroIsInsideUnlessTopLeft", 4, 2, {3, 0, 0, 3, 0, 3, 3, 0}, 0, 3, {{1, 0, 2, 1}, {0, 1, 1, 1}, {3, 1, 1, 1}}},
    {"RowsWithoutKeyOnlyKeyAndReachingTheEnd", 4, 4,
     {0, 7, 7, 0,   // a run inside the row
      7, 7, 7, 7,   // no key pixel: the whole row
      0, 0, 0, 0,   // key pixels only: nothing
      0, 0, 7, 7},  // a run to the last column
     0, 0, {{1, 0, 2, 1}, {0, 1, 4, 1}, {2, 3, 2, 1}}},
    {"PaddingBytesWidenTheOutline", 5, 2, {1, 1, 4, 4, 1, 4, 1, 1, 1, 1}, 0, 1,
     {{2, 0, 2, 1}, {5, 0, 3, 1}, {0, 1, 1, 1}, {5, 1, 3, 1}}},
    {"PaddingBytesHoldingTheKeyAddNothing", 3, 2, {0, 6, 6, 6, 0, 6}, 0, 0, {{1, 0, 2, 1}, {0, 1, 1, 1}, {2, 1, 1, 1}}},
};

class FastPath : public SurfaceFixture, public ::testing::WithParamInterface<FastCase> {};

TEST_P(FastPath, UnitesOneRectangleARunAndSettlesTheKey) {
    const FastCase& c = GetParam();
    Form form(toolkit, {"mask", {c.width, c.height}, 0xC0C0C0});
    form.setPicture(indexed(c.width, c.height, c.pixels));
    std::int32_t key = c.keyIn;
    shape::CreateSurfaceFromMask(form, key, record);
    EXPECT_EQ(key, c.keyOut);
    EXPECT_EQ(describe(runs), describe(c.runs));
    // Checks over the stored row length, not the picture width, because runs may reach into the
    // padding.
    expectRegionIs(c.runs, form.pictureDescription().bytesPerRow, c.height);
}

INSTANTIATE_TEST_SUITE_P(KeysAndRows, FastPath, ::testing::ValuesIn(fastCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SurfaceFixture, RunsAreAddedToWhatTheRegionHolds) {
    // A rectangle away from the picture, so that it can neither merge with the new runs nor hide a
    // missing one. Capturing must not clear the region first.
    SurfaceRegion->unite(Rect{10, 10, 2, 2});
    Form form(toolkit, {"mask", {4, 3}, 0xC0C0C0});
    form.setPicture(indexed(4, 3, twoAndFive));
    std::int32_t key = 0;
    shape::CreateSurfaceFromMask(form, key, record);
    EXPECT_EQ(describe(runs), describe({{2, 0, 2, 1}, {0, 1, 1, 1}, {3, 1, 1, 1}}));
    expectRegionIs({{10, 10, 2, 2}, {2, 0, 2, 1}, {0, 1, 1, 1}, {3, 1, 1, 1}}, 12, 12);
}

// ---- The fallback: the window's drawn pixels, one at a time ----

constexpr std::uint32_t A = 0x112233, B = 0x445566, Back = 0x778899;

Picture deep(int width, int height, const std::vector<std::uint32_t>& rgb) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.at(x, y) = 0xFF000000u | rgb[static_cast<std::size_t>(y * width + x)];
    return Picture::fromImage(image);
}

TEST_F(SurfaceFixture, TwentyFourBitPictureReadsTheDrawnPixelsOverTheWindowSize) {
    // The window is one column wider than its picture: that column shows the back colour.
    Form form(toolkit, {"deep", {4, 2}, Back});
    // The drawn rows are A B B Back and B A A Back. Leaving out A gives columns 1 to 3 in row 0,
    // then columns 0 and 3 in row 1.
    form.setPicture(deep(3, 2, {A, B, B, B, A, A}));
    // The runs must be the same for all three keys. B is a valid colour in the picture, so a
    // fallback that used the caller's key would give other runs for it.
    for (std::int32_t callerKey : {0, static_cast<std::int32_t>(B), -4}) {
        SCOPED_TRACE("caller's key " + std::to_string(callerKey));
        // SetUp runs once for the whole test, so each round needs its own empty region and list.
        SurfaceRegion.emplace();
        runs.clear();
        std::int32_t key = callerKey;
        shape::CreateSurfaceFromMask(form, key, record);
        EXPECT_EQ(key, callerKey) << "the fallback keeps the caller's key as it was";
        std::vector<Rect> expected = {{1, 0, 3, 1}, {0, 1, 1, 1}, {3, 1, 1, 1}}; // key: A, the top-left colour
        EXPECT_EQ(describe(runs), describe(expected));
        expectRegionIs(expected, 4, 2);
    }
}

TEST_F(SurfaceFixture, WindowWithoutPictureTakesTheFallback) {
    Form form(toolkit, {"bare", {3, 2}, Back});
    // Zero bits per pixel is how the description shows that there is no picture, which rules out
    // the 8-bit path.
    ASSERT_EQ(form.pictureDescription().bitsPerPixel, 0);
    std::int32_t key = 9;
    shape::CreateSurfaceFromMask(form, key, record);
    EXPECT_EQ(key, 9);
    EXPECT_TRUE(runs.empty()) << describe(runs) << ": every drawn pixel has the back colour, the key";
    EXPECT_TRUE(SurfaceRegion->empty());
}

TEST_F(SurfaceFixture, EightBitPictureWithoutBytesInPlaceTakesTheFallback) {
    Form form(toolkit, {"mask", {4, 3}, Back});
    form.setPicture(indexed(4, 3, twoAndFive));
    PictureDescription d = form.pictureDescription();
    // Only this copy of the description loses its bytes. The form still draws the picture, so the
    // fallback finds the same runs by colour.
    d.bits = nullptr;
    std::int32_t key = 0;
    shape::CreateSurfaceFromPicture(form, d, key, record);
    EXPECT_EQ(key, 0) << "the fast path would have written back index 2";
    std::vector<Rect> expected = {{2, 0, 2, 1}, {0, 1, 1, 1}, {3, 1, 1, 1}};
    EXPECT_EQ(describe(runs), describe(expected));
}

struct FallbackKeyCase {
    const char* name;
    std::int32_t keyIn;
    std::int32_t keyOut;
    std::vector<Rect> runs;
};
void PrintTo(const FallbackKeyCase& c, std::ostream* os) { *os << c.name; }

// These cases call the pixel scan directly, so here the settled key does come back to the caller.
// With key B, row 0 keeps column 0 (A) and column 3 (the back colour), and row 1 keeps columns 1
// to 3.
const FallbackKeyCase fallbackKeyCases[] = {
    {"ZeroTakesTheTopLeftColour", 0, static_cast<std::int32_t>(A), {{1, 0, 3, 1}, {0, 1, 1, 1}, {3, 1, 1, 1}}},
    {"NegativeTakesTheTopLeftColour", -1, static_cast<std::int32_t>(A), {{1, 0, 3, 1}, {0, 1, 1, 1}, {3, 1, 1, 1}}},
    {"AColourIsUsedAsItIs", static_cast<std::int32_t>(B), static_cast<std::int32_t>(B), {{0, 0, 1, 1}, {3, 0, 1, 1}, {1, 1, 3, 1}}},
    {"AnAbsentColourKeepsEveryPixel", 1, 1, {{0, 0, 4, 1}, {0, 1, 4, 1}}},
};

class FallbackKeys : public SurfaceFixture, public ::testing::WithParamInterface<FallbackKeyCase> {};

TEST_P(FallbackKeys, CreateSurfaceByPixelsSettlesTheKeyLikeTheFastPath) {
    const FallbackKeyCase& c = GetParam();
    Form form(toolkit, {"deep", {4, 2}, Back});
    form.setPicture(deep(3, 2, {A, B, B, B, A, A}));
    std::int32_t key = c.keyIn;
    shape::CreateSurfaceByPixels(form, key, record);
    EXPECT_EQ(key, c.keyOut);
    EXPECT_EQ(describe(runs), describe(c.runs));
    expectRegionIs(c.runs, 4, 2);
}

INSTANTIATE_TEST_SUITE_P(Keys, FallbackKeys, ::testing::ValuesIn(fallbackKeyCases),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- The fast path's 16-bit range: 32,768 rows or bytes a row at most ----

struct RangeCase {
    const char* name;
    int width;  // px
    int height; // px
    bool fast;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

// The limit applies to the padded row: 32768 px fill exactly 32768 bytes, but 32769 px are padded
// to 32772 and go over it.
const RangeCase rangeCases[] = {
    {"Rows32768", 4, 32768, true},
    {"Rows32769", 4, 32769, false},
    {"Bytes32768", 32768, 2, true},
    {"Bytes32772", 32769, 2, false},
};

class FastPathRange : public SurfaceFixture, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(FastPathRange, LargerPicturesTakeTheFallback) {
    const RangeCase& c = GetParam();
    // Index 1 everywhere but the bottom-right pixel: a single run there (and on through the row's
    // padding) on the fast path; the fallback reads only the window's 4 × 2 pixels, all of index 1.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height), 1);
    // This pixel lies outside the 4 × 2 window in every case, so only a scan of the stored bytes
    // can find it.
    pixels.back() = 2;
    Form form(toolkit, {"big", {4, 2}, Back});
    form.setPicture(indexed(c.width, c.height, pixels));
    std::int32_t key = 0;
    shape::CreateSurfaceFromMask(form, key, record);
    // Rounds up to a multiple of 4, as the stored rows are: 32769 gives 32772.
    const int bytesPerRow = (c.width + 3) / 4 * 4;
    if (c.fast) {
        EXPECT_EQ(key, 1);
        EXPECT_EQ(describe(runs), describe({{c.width - 1, c.height - 1, bytesPerRow - c.width + 1, 1}}));
    } else {
        // The unchanged key tells the paths apart: the fast path would have written back index 1.
        EXPECT_EQ(key, 0);
        EXPECT_TRUE(runs.empty()) << describe(runs);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FastPathRange, ::testing::ValuesIn(rangeCases),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- Starting, applying and releasing the region ----

TEST_F(SurfaceFixture, InitStartsAnEmptyRegionAndHidesTheWindow) {
    Form form(toolkit, {"w", {10, 10}, Back});
    form.show();
    // Something must be in the region beforehand, or the emptiness check below would prove
    // nothing.
    SurfaceRegion->unite(Rect{0, 0, 5, 5});
    shape::InitSurfaceCapture(form);
    ASSERT_TRUE(SurfaceRegion.has_value());
    EXPECT_TRUE(SurfaceRegion->empty());
    EXPECT_FALSE(form.visible());
    EXPECT_FALSE(ws.window(form.id())->visible());
}

TEST_F(SurfaceFixture, ReleaseGivesTheOutlineBeforeTheWindowShows) {
    Form form(toolkit, {"w", {10, 10}, Back});
    // Creates the native window without showing it, so the release step is what first makes it
    // visible.
    form.load();
    SurfaceRegion->unite(Rect{2, 0, 6, 10});
    std::vector<std::string> atPaint;
    // Samples the native window at the moment of painting. The final state alone could not show
    // that the outline was set before the window appeared.
    form.onPainted = [&](const Form& f) {
        const HeadlessWindow* w = ws.window(f.id());
        atPaint.push_back(std::string(w->outline() ? "outline " + std::to_string(w->outline()->area()) : "no outline") +
                          (w->visible() ? ", shown" : ", hidden"));
    };
    shape::ReleaseSurfaceCapture(form);
    // The outline is 6 × 10 = 60 pixels. A single entry also means that the form painted once.
    EXPECT_EQ(atPaint, (std::vector<std::string>{"outline 60, hidden"}));
    EXPECT_TRUE(ws.window(form.id())->visible());
    ASSERT_TRUE(form.outline().has_value());
    EXPECT_EQ(form.outline()->rects(), (std::vector<Rect>{{2, 0, 6, 10}}));
}

TEST_F(SurfaceFixture, ApplyGivesTheOutlineAndLeavesTheVisibility) {
    Form form(toolkit, {"w", {10, 10}, Back});
    form.load();
    SurfaceRegion->unite(Rect{1, 1, 3, 3});
    shape::ApplySurface(form);
    ASSERT_NE(ws.window(form.id())->outline(), nullptr);
    EXPECT_EQ(ws.window(form.id())->outline()->area(), 9);
    // Unlike release, applying must not show a window that was loaded but hidden.
    EXPECT_FALSE(form.visible());
}

} // namespace
