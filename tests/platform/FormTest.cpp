/*
 * Drives one small form through a headless window system and checks which control receives mouse
 * input, how keys arrive and what reaches the window when it paints. Tests queue input through ws
 * with virtual times, then call run, which delivers it to the handlers; most of these write to a
 * shared log that is compared as a whole, so order and silence count too. Handlers may advance the
 * clock or repaint midway, which tests delays and forced paints. CoveredArea puts one more control
 * in front and repeats the mouse check for shown and hidden covers.
 */
#include "platform/Form.h"
#include "platform/HeadlessWindowSystem.h"
#include "platform/Toolkit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A 100 × 100 form: a hit area with a picture behind it, a picture window over the hit area's
// top-left corner, and a hidden picture window elsewhere. Every handler logs what it got.
struct FormFixture : ::testing::Test {
    // The order of these four members matters: each of the later ones is built from those above
    // it, and they are destroyed in reverse, so the form goes before its toolkit and clock.
    VirtualClock clock;
    HeadlessWindowSystem ws{clock, {800, 600}};
    Toolkit toolkit{ws, clock};
    Form form{toolkit, {"test", {100, 100}, 0x808080}};
    std::vector<std::string> log;

    // Added before the hit area at the same place, so it lies behind; a surface control added
    // later is in front.
    Control& lit = form.addControl(ControlKind::SurfacePicture, "lit", {20, 20, 40, 40});
    Control& area = form.addControl(ControlKind::HitArea, "area", {20, 20, 40, 40}, 3);
    Control& corner = form.addControl(ControlKind::PictureWindow, "corner", {10, 10, 15, 15});
    Control& hidden = form.addControl(ControlKind::PictureWindow, "hidden", {70, 70, 20, 20});

    void SetUp() override {
        for (Control* c : {&lit, &area, &corner, &hidden}) {
            std::string n = c->name();
            c->onMouseDown = [this, n](const MouseArgs& a) { log.push_back(n + " down " + std::to_string(a.index) + " b" + std::to_string(a.button)); };
            c->onMouseUp = [this, n](const MouseArgs&) { log.push_back(n + " up"); };
            c->onMouseMove = [this, n](const MouseArgs&) { log.push_back(n + " move"); };
            c->onClick = [this, n] { log.push_back(n + " click"); };
        }
        // It keeps its handlers, so a hidden control that still took the mouse would show up in
        // the log.
        hidden.hide();
        form.onMouseDown = [this](const MouseArgs&) { log.push_back("form down"); };
        form.onMouseMove = [this](const MouseArgs&) { log.push_back("form move"); };
        form.onDblClick = [this] { log.push_back("form dblclick"); };
        form.show();
    }
    void run() { toolkit.run(); }
    WindowId id() const { return form.id(); }
};

} // namespace

TEST_F(FormFixture, MouseGoesToTheFrontmostVisibleControl) {
    ws.click(id(), 12, 12, 0);    // picture window over the hit area's corner
    ws.click(id(), 40, 40, 0);    // hit area in front of the picture at its place
    ws.click(id(), 75, 75, 0);    // hidden picture window: bare surface
    ws.click(id(), 40, 40, 0, button::Right);
    run();
    // The form logs one line for the click at 75, 75 because the fixture gives it a down handler
    // but none for the release.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "corner down -1 b1", "corner up", "corner click",
                       "area down 3 b1", "area up", "area click",
                       "form down",
                       "area down 3 b2", "area up"}))
        << "only the left button makes a click";
}

TEST_F(FormFixture, NothingOutsideTheOutlineTakesTheMouse) {
    // Row 49 is the last one inside, so the hit area, rows 20 to 59, is cut in two: a click at y
    // 30 counts and one at y 55 does not.
    Region outline(Rect{0, 0, 100, 50});
    form.setOutline(outline);
    ws.click(id(), 40, 55, 0); // inside the hit area, outside the outline
    ws.click(id(), 5, 70, 0);
    ws.mouseMove(id(), 5, 70, 0);
    ws.click(id(), 40, 30, 0);
    run();
    EXPECT_EQ(log, (std::vector<std::string>{"area down 3 b1", "area up", "area click"}));
    ASSERT_NE(ws.window(id())->outline(), nullptr);
    EXPECT_EQ(ws.window(id())->outline()->area(), 5000);
}

TEST_F(FormFixture, APressHoldsTheMouseUntilTheRelease) {
    ws.mouseDown(id(), 40, 40, 0);
    ws.mouseMove(id(), 90, 5, 10, button::Left);  // over bare surface, still the hit area's
    ws.mouseMove(id(), 12, 12, 20, button::Left); // over the corner window, still the hit area's
    ws.mouseUp(id(), 90, 5, 30);                  // released outside: no click
    ws.mouseMove(id(), 90, 5, 40);                // now the bare surface
    run();
    // The first two moves would go to the form and the corner window if the press did not hold the
    // mouse; only the last one, after the release, reaches the form.
    EXPECT_EQ(log, (std::vector<std::string>{"area down 3 b1", "area move", "area move", "area up", "form move"}));
}

TEST_F(FormFixture, MovesReachTheWindowOnlyOverItsBareSurface) {
    for (auto [x, y] : std::vector<std::pair<int, int>>{{40, 40}, {12, 12}, {95, 95}, {75, 75}}) ws.mouseMove(id(), x, y, 0);
    run();
    EXPECT_EQ(log, (std::vector<std::string>{"area move", "corner move", "form move", "form move"}));
}

TEST_F(FormFixture, DoubleClickOnlyOnTheBareSurface) {
    ws.post(0, {EventType::DoubleClick, id(), 40, 40, button::Left, button::Left, 0, 0});
    ws.post(0, {EventType::DoubleClick, id(), 95, 5, button::Left, button::Left, 0, 0});
    run();
    EXPECT_EQ(log, (std::vector<std::string>{"form dblclick"}));
}

TEST_F(FormFixture, InputWaitsBehindABlockingHandlerAndIsRoutedAtDelivery) {
    // The first click blocks for 1000 ms and hides the hit area; a click made meanwhile at 500 ms
    // waits, and at delivery reaches what lies under it then: the picture behind.
    area.onMouseUp = [this](const MouseArgs&) {
        log.push_back("area up at " + std::to_string(clock.now()));
        area.hide();
        clock.sleep(1000);
    };
    lit.onMouseDown = [this](const MouseArgs&) { log.push_back("lit down at " + std::to_string(clock.now())); };
    ws.click(id(), 40, 40, 0);
    ws.mouseDown(id(), 40, 40, 500);
    run();
    // The second press was made at 500 but waits until the handler ends at 1000. There is no "area
    // click", as the hit area hid itself during its release.
    EXPECT_EQ(log, (std::vector<std::string>{"area down 3 b1", "area up at 0", "lit down at 1000"}));
}

TEST_F(FormFixture, RepeatedKeyDownsEachReachTheWindow) {
    std::vector<std::string> keys;
    form.onKeyDown = [&](std::int16_t k, std::int16_t s) { keys.push_back("down " + std::to_string(k) + "/" + std::to_string(s)); };
    form.onKeyUp = [&](std::int16_t k, std::int16_t) { keys.push_back("up " + std::to_string(k)); };
    for (int i = 0; i < 3; ++i) ws.keyDown(id(), vk::Up, static_cast<std::uint64_t>(i * 30), shift::Ctrl);
    ws.keyUp(id(), vk::Up, 100);
    run();
    // Three downs at 0, 30 and 60 without a release between them imitate a held key, and none is
    // merged; 38 is the code of Up and 2 the Ctrl bit.
    EXPECT_EQ(keys, (std::vector<std::string>{"down 38/2", "down 38/2", "down 38/2", "up 38"}));
}

TEST_F(FormFixture, ForcedRepaintShowsChangesAtOnceOthersAfterTheHandler) {
    Image red(40, 40, 0xFFFF0000);
    lit.setPicture(Picture::fromImage(red));
    lit.hide();
    // Flushes the paints owed from showing and setting up the form, so that the recorder set next
    // sees only those caused by the press.
    run();
    std::vector<std::pair<std::uint64_t, std::uint32_t>> painted; // time, colour at the picture
    form.onPainted = [&](const Form& f) { painted.push_back({clock.now(), f.frame().at(30, 30)}); };
    area.onMouseDown = [this](const MouseArgs&) {
        lit.show();
        form.refresh();       // painted now, before the pause
        clock.sleep(100);
        lit.hide();           // no forced repaint: shows after the handler
        clock.sleep(100);
    };
    ws.mouseDown(id(), 40, 40, 0);
    run();
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0], (std::pair<std::uint64_t, std::uint32_t>{0, 0xFFFF0000}));
    EXPECT_EQ(painted[1], (std::pair<std::uint64_t, std::uint32_t>{200, 0xFF808080}));
    EXPECT_EQ(ws.window(id())->frame().at(30, 30), 0xFF808080u);
}

TEST_F(FormFixture, CentredWhenFirstShownAndHeightKeepsTheTopLeft) {
    HeadlessWindow* w = ws.window(id());
    // Centred on the 800 × 600 screen: (800 - 100) / 2 = 350 and (600 - 100) / 2 = 250.
    EXPECT_EQ(w->bounds(), (Rect{350, 250, 100, 100}));
    EXPECT_TRUE(w->visible());
    form.setHeight(40);
    EXPECT_EQ(w->bounds(), (Rect{350, 250, 100, 40}));
    form.hide();
    form.show();
    // Centring again at height 40 would give y = (600 - 40) / 2 = 280, so 250 shows that the
    // second show left the place alone.
    EXPECT_EQ(w->bounds().y, 250) << "centred once, not at every show";
}

TEST_F(FormFixture, QuitUnloadsEveryWindowAndTheLoopEnds) {
    Form other{toolkit, {"other", {10, 10}}};
    int unloads = 0;
    form.onUnload = [&] { ++unloads; };
    other.onUnload = [&] { ++unloads; };
    other.show();
    ws.quit(5);
    ws.click(id(), 40, 40, 10); // never delivered: no window is left
    run();
    EXPECT_EQ(unloads, 2);
    EXPECT_FALSE(form.loaded());
    EXPECT_FALSE(toolkit.anyLoaded());
    EXPECT_TRUE(log.empty());
}

TEST_F(FormFixture, DragHandsTheMouseToTheMoveLoopAndSwallowsItsRelease) {
    area.onMouseDown = [this](const MouseArgs&) {
        // The press has given the hit area the mouse; it is let go first so that the move loop can
        // take it.
        form.releaseCapture();
        form.moveWithPointer();
    };
    // The first two numbers of each step are added to the position: 350 + 5 + 5 = 360 and 250 + 0
    // + 7 = 257.
    ws.scriptDrag({{5, 0, 10, true}, {5, 7, 10, true}, {0, 0, 10, false}});
    ws.mouseDown(id(), 40, 40, 0);
    ws.mouseUp(id(), 40, 40, 40);
    ws.click(id(), 12, 12, 50);
    run();
    EXPECT_EQ(ws.moveLoops(), 1);
    EXPECT_EQ(form.position(), (Point{360, 257}));
    // The release queued at 40 leaves no "area up", and the next click goes to the corner window
    // as usual, so no capture is left over.
    EXPECT_EQ(log, (std::vector<std::string>{"corner down -1 b1", "corner up", "corner click"}));
}

TEST_F(FormFixture, LabelTextIsDrawnCentredByTheTextRenderer) {
    // Draws a block 2 px wide per character and 4 px high instead of letters, so the place of the
    // text can be computed and its edges tested.
    struct BlockText : TextRenderer {
        std::optional<Image> render(const std::string& text, const Font&, std::uint32_t rgb) override {
            return Image(static_cast<int>(text.size()) * 2, 4, 0xFF000000u | rgb);
        }
    } text;
    Toolkit tk{ws, clock, &text};
    Form f{tk, {"label", {50, 20}, 0xFFFFFF}};
    Control& label = f.addControl(ControlKind::Label, "label", {0, 10, 50, 5});
    label.foreColor = 0x0000FF;
    f.show();
    label.setText("abcde"); // 10 px wide: x 20 to 29
    f.refresh();
    EXPECT_EQ(f.frame().at(19, 11), 0xFFFFFFFFu);
    EXPECT_EQ(f.frame().at(20, 11), 0xFF0000FFu);
    EXPECT_EQ(f.frame().at(29, 13), 0xFF0000FFu);
    EXPECT_EQ(f.frame().at(30, 11), 0xFFFFFFFFu);
    label.setText("");
    f.refresh();
    EXPECT_EQ(f.frame().at(20, 11), 0xFFFFFFFFu);
}

TEST_F(FormFixture, APictureWindowShowsItsNewLookAtOnceTheSurfaceWaitsForItsRepaint) {
    run();
    HeadlessWindow* w = ws.window(id());
    Image blue(15, 15, 0xFF0000FF), red(40, 40, 0xFFFF0000);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> seen; // corner, lit area as presented
    area.onMouseDown = [&](const MouseArgs&) {
        const std::uint64_t painted = form.paints();
        corner.setPicture(Picture::fromImage(blue)); // a child window: on the screen at once
        seen.push_back({w->frame().at(12, 12), w->frame().at(40, 40)});
        lit.setPicture(Picture::fromImage(red));     // the surface: waits for a repaint
        corner.setPicture(Picture());                // so this child change waits with it
        seen.push_back({w->frame().at(12, 12), w->frame().at(40, 40)});
        clock.sleep(100);
        EXPECT_EQ(form.paints(), painted) << "a child window's own paint is no forced repaint";
    };
    ws.mouseDown(id(), 40, 40, 0);
    run();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<std::uint32_t, std::uint32_t>{0xFF0000FF, 0xFF808080}));
    // Equal to the first pair: once the surface has a change waiting, the cleared corner window is
    // held back too and still shows blue.
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(w->frame().at(40, 40), 0xFFFF0000u) << "the handler has returned: everything shows";
    EXPECT_EQ(w->frame().at(12, 12), 0xFF808080u) << "the corner window has no picture: the back colour shows";
}

TEST_F(FormFixture, ChangesMadeBeforeTheLoopShowBeforeItWaits) {
    run();
    HeadlessWindow* w = ws.window(id());
    // Set outside a handler, so no handler's end brings it to the screen; the loop must paint
    // before it waits for the move at 1000.
    lit.setPicture(Picture::fromImage(Image(40, 40, 0xFF00FF00)));
    ws.mouseMove(id(), 95, 95, 1000);
    std::uint32_t before = 0;
    form.onMouseMove = [&](const MouseArgs&) { before = w->frame().at(40, 40); };
    run();
    EXPECT_EQ(before, 0xFF00FF00u);
}

TEST_F(FormFixture, APaintSendsOnlyWhatChangedAndNothingWhenNothingDid) {
    run();
    HeadlessWindow* w = ws.window(id());
    const int before = w->presents();
    // Two counters are kept apart: paints goes up at each refresh here, presents only when
    // something is sent to the window.
    const std::uint64_t paints = form.paints();
    lit.setPicture(Picture::fromImage(Image(40, 40, 0xFFFF0000)));
    lit.hide();
    form.refresh(); // the picture's rectangle changed
    // Setting red and hiding it again ends in the same grey pixels, yet the rectangle is sent: a
    // touched area counts, not a comparison of colours.
    EXPECT_EQ(w->presents(), before + 1);
    EXPECT_EQ(w->lastDamage().extents(), (Rect{20, 20, 40, 40}));
    form.refresh(); // nothing new
    EXPECT_EQ(w->presents(), before + 1);
    EXPECT_EQ(form.paints(), paints + 2) << "still a paint for the form";
    form.setHeight(60); // a new size: the whole window goes again
    form.refresh();
    EXPECT_EQ(w->lastDamage().extents(), (Rect{0, 0, 100, 60}));
    EXPECT_EQ(w->frame().at(30, 30), 0xFF808080u);
}

namespace {

// A cover over the middle of the hit area, in front of it: a picture window, or a surface
// picture added after the hit area.
struct CoverCase {
    const char* name;
    ControlKind kind;
    bool shownFirst; // the cover's visibility before its last change
    bool shown;      // its visibility when the input comes
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

struct CoveredArea : FormFixture, ::testing::WithParamInterface<CoverCase> {
    // GoogleTest sets the parameter before it builds the fixture, so GetParam works in this
    // initialiser. Being added last puts the cover in front of the hit area.
    Control& cover = form.addControl(GetParam().kind, "cover", {30, 30, 20, 20});
    void SetUp() override {
        FormFixture::SetUp();
        cover.onMouseDown = [this](const MouseArgs&) { log.push_back("cover down"); };
        cover.onMouseUp = [this](const MouseArgs&) { log.push_back("cover up"); };
        cover.onMouseMove = [this](const MouseArgs&) { log.push_back("cover move"); };
        cover.onClick = [this] { log.push_back("cover click"); };
        cover.setVisible(GetParam().shownFirst);
        // Running here paints the first state, so where the two differ the last one is a change to
        // a form already on the screen.
        run();
        cover.setVisible(GetParam().shown);
    }
};

TEST_P(CoveredArea, OnlyAShownCoverTakesTheMouseAHiddenOneLetsItThrough) {
    // 40, 40 lies inside both the cover, 30 to 49, and the hit area, 20 to 59, so the cover's
    // visibility alone decides who logs.
    ws.mouseMove(id(), 40, 40, 0);
    ws.click(id(), 40, 40, 0);
    run();
    const std::vector<std::string> below{"area move", "area down 3 b1", "area up", "area click"};
    const std::vector<std::string> onCover{"cover move", "cover down", "cover up", "cover click"};
    EXPECT_EQ(log, GetParam().shown ? onCover : below);
}

INSTANTIATE_TEST_SUITE_P(
    Visibility, CoveredArea,
    ::testing::Values(CoverCase{"HiddenPictureWindow", ControlKind::PictureWindow, false, false},
                      CoverCase{"ShownPictureWindow", ControlKind::PictureWindow, true, true},
                      CoverCase{"PictureWindowHiddenAfterShowing", ControlKind::PictureWindow, true, false},
                      CoverCase{"PictureWindowShownAfterHiding", ControlKind::PictureWindow, false, true},
                      CoverCase{"HiddenSurfacePicture", ControlKind::SurfacePicture, false, false},
                      CoverCase{"ShownSurfacePicture", ControlKind::SurfacePicture, true, true},
                      CoverCase{"SurfacePictureHiddenAfterShowing", ControlKind::SurfacePicture, true, false}),
    [](const auto& c) { return std::string(c.param.name); });

} // namespace
