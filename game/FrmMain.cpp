/*
 * Builds the game window from a skin and fixed places, and connects its events to the procedures
 * of play. The constructor creates the controls, sets the mask as the form's picture and wires the
 * handlers; Load runs later, on the form's load event, and sets the closed height, the background
 * and the state of a new game. Shaping, power-off, unloading and dragging by the knobs go through
 * hooks, which are tested when the event comes, so they may be filled in after construction or
 * left empty.
 */
#include "game/FrmMain.h"

#include <utility>

namespace game {

using platform::ControlKind;
using platform::Rect;

namespace {

// Left, top, width and height in the form's pixels. The position in the array is the control's
// index and picks its picture from skin.knobs.
constexpr std::array<Rect, 6> knobPlaces{{{242, 39, 27, 27}, {47, 39, 27, 27}, {0, 148, 27, 27},
                                          {47, 251, 27, 27}, {241, 252, 27, 27}, {288, 148, 27, 27}}};
// Top, right, bottom, left: the pad numbering that the key map and the tones share.
constexpr std::array<Rect, 4> padPlaces{{{126, 41, 62, 62}, {210, 132, 62, 62}, {129, 211, 62, 62}, {42, 131, 62, 62}}};

platform::Control& picture(platform::Form& f, const char* name, Rect r, const platform::Picture& p, bool visible = true) {
    platform::Control& c = f.addControl(ControlKind::PictureWindow, name, r);
    c.setPicture(p);
    c.setVisible(visible);
    return c;
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order here: sv, skin
// and form must stay declared ahead of the control references, because their initialisers use form
// and skin. The argument pictures has been moved from by then, so everything below reads skin.
FrmMain::FrmMain(Services services, Skin pictures)
    : sv(services), skin(std::move(pictures)),
      form(sv.toolkit, {"Melodrix", {Width, StoredHeight}, 0xC0C0C0}),
      Level(picture(form, "Level", {73, 69, 40, 40}, skin.Nivel1[0])),
      Help(picture(form, "Help", {201, 67, 44, 45}, skin.imgHN)),
      Off(picture(form, "Off", {64, 208, 38, 33}, skin.imgOff[0])),
      Reset1(picture(form, "Reset1", {214, 207, 39, 35}, skin.imgReset[0])),
      Check1(picture(form, "Check1", {20, 310, 26, 24}, skin.imgCheck[0])),
      Multiply(picture(form, "Multiply", {81, 318, 21, 13}, skin.imgMultiply[1])),
      GameReady(picture(form, "GameReady", {104, 308, 184, 34}, skin.bannerReady, false)),
      GameOver(picture(form, "GameOver", {104, 308, 184, 34}, skin.bannerOver, false)),
      YouWin(picture(form, "YouWin", {104, 308, 184, 34}, skin.bannerWin, false)),
      imgBarra(picture(form, "imgBarra", {294, 319, 6, 82}, skin.gaugeBar)),
      Image1(form.addControl(ControlKind::SurfacePicture, "Image1", {107, 106, 100, 104})),
      Trans(form.addControl(ControlKind::SurfacePicture, "Trans", {294, 319, 6, 82})),
      New(form.addControl(ControlKind::HitArea, "New", {107, 106, 100, 104})) {
    for (std::int16_t i = 0; i < 6; ++i) {
        auto& k = form.addControl(ControlKind::PictureWindow, "Moveit", knobPlaces[static_cast<std::size_t>(i)], i);
        k.setPicture(skin.knobs[static_cast<std::size_t>(i)]);
        k.setTooltip("Left click to move.");
        Moveit[static_cast<std::size_t>(i)] = &k;
    }
    // Stacking on the surface, back to front: pressed looks, played looks, the lit centre,
    // the gauge's frame, then the hit areas.
    for (std::int16_t i = 0; i < 8; ++i) {
        // Two looks share each place: pic1[1] and pic1[5] both lie on the right pad at 210, 132.
        // All start hidden, so the background's own pads show until a look is wanted.
        auto& p = form.addControl(ControlKind::SurfacePicture, "pic1", padPlaces[static_cast<std::size_t>(i % 4)], i);
        p.setPicture(skin.pads[static_cast<std::size_t>(i)]);
        p.hide();
        pic1[static_cast<std::size_t>(i)] = &p;
    }
    Image1.setPicture(skin.centreLit);
    Image1.hide();
    for (std::int16_t i = 0; i < 4; ++i)
        boton[static_cast<std::size_t>(i)] = &form.addControl(ControlKind::HitArea, "boton", padPlaces[static_cast<std::size_t>(i)], i);
    // The mask stays the form's picture until Load has run StartupShaping.
    form.setPicture(skin.mask);
    // Comes last because it dereferences the pointers in boton and Moveit, which the loops above
    // have just filled.
    wireHandlers();
}

// The handlers capture this, so the object must stay where it is while the form can raise events;
// the class forbids copying for that reason among others.
void FrmMain::wireHandlers() {
    form.onLoad = [this] {
        if (skin.icon.width > 0) form.setIcon(skin.icon);
        Load();
    };
    form.onUnload = [this] {
        if (UnloadHandler) UnloadHandler();
    };
    form.onDblClick = [] {};                        // does nothing
    form.onMouseDown = [](const platform::MouseArgs&) {}; // does nothing: only the knobs move the window
    // Moving from the help button onto the bare form ends the button's hover look, which HelpHover
    // sets.
    form.onMouseMove = [this](const platform::MouseArgs&) { FormMouseMove(); };
    form.onKeyDown = [this](std::int16_t k, std::int16_t s) { KeyDown(k, s); };
    form.onKeyUp = [this](std::int16_t k, std::int16_t s) { KeyUp(k, s); };

    for (platform::Control* b : boton) {
        b->onMouseDown = [this](const platform::MouseArgs& a) { PadDown(a.index); };
        b->onMouseUp = [this](const platform::MouseArgs& a) { PadUp(a.index); };
    }
    New.onMouseDown = [this](const platform::MouseArgs&) { NewDown(); };
    // The game starts on release; the press only runs NewDown. Power-off and reset are split in
    // the same way.
    New.onMouseUp = [this](const platform::MouseArgs&) { NewGame(); };
    Check1.onClick = [this] { Check1Click(); };
    Help.onMouseDown = [this](const platform::MouseArgs&) { HelpDown(); };
    Help.onMouseMove = [this](const platform::MouseArgs&) { HelpHover(); };
    Help.onMouseUp = [this](const platform::MouseArgs&) { HelpUp(); };
    Off.onMouseDown = [this](const platform::MouseArgs&) { OffDown(); };
    Off.onMouseUp = [this](const platform::MouseArgs&) {
        if (PowerOff) PowerOff();
    };
    Reset1.onMouseDown = [this](const platform::MouseArgs&) { ResetDown(); };
    Reset1.onMouseUp = [this](const platform::MouseArgs&) { ResetUp(); };
    for (platform::Control* k : Moveit)
        k->onMouseDown = [this](const platform::MouseArgs& a) {
            if (MoveitMouseDown) MoveitMouseDown(a);
        };
}

void FrmMain::Load() {
    HelpClosed = -1;
    // Shaping must come first, while the form has the mask as its picture and its stored height of
    // 423; the lines below replace both.
    if (StartupShaping) StartupShaping();
    form.setHeight(ClosedHeight);
    Playing = 0;
    EasyMode = 0;
    LevelStep = 5;
    // Target equal to LevelStep means level 1, and both must agree with EasyMode being 0.
    Target = 5;
    ShowLevel();
    form.setPicture(skin.imgFondo);
    imgBarra.setHeight(1);
    // Keeps the bar's lower edge on that of Trans: with height 1 the top is 82 + 319 - 1 = 400.
    // The height has to be set first, since the sum reads it.
    imgBarra.setTop(Trans.height() + Trans.top() - imgBarra.height());
}

} // namespace game
