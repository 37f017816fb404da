/*
 * Sets up a game window whose paints are all recorded and gives the tests short ways to play it.
 * Input is queued in the headless window system at the current virtual time, and running the
 * toolkit lets the game handle it, including the shows and playbacks it starts. Each paint adds a
 * snapshot to the timeline, which tests read from an index they noted earlier. The answer helpers
 * read the game's own Sequence, PressIndex and TurnLast, so they need a game in progress.
 */
#include "GameFixture.h"

#include "game/ToneFile.h"

namespace gametest {

using platform::Image;
using platform::Picture;

// The colour moves on before each use, so the first picture is 0x132537 and the next 0x162A3E.
// Checks that compare a control's picture with one of the skin rely on no two looks being alike.
game::Skin distinctSkin() {
    std::uint32_t colour = 0x102030;
    auto next = [&](int w, int h) {
        colour += 0x030507;
        return Picture::fromImage(Image(w, h, 0xFF000000u | colour));
    };
    game::Skin s;
    std::vector<std::uint8_t> outside(320 * 424, 0);
    std::vector<std::uint32_t> palette(256, 0xFFFFFF);
    s.mask = Picture::fromIndexes(320, 424, outside, palette);
    s.imgFondo = Picture::fromImage(Image(320, 424, 0xFF000000u | backgroundColour));
    for (auto& p : s.Nivel1) p = next(40, 40);
    for (auto& p : s.imgCheck) p = next(26, 24);
    for (auto& p : s.imgMultiply) p = next(21, 13);
    for (auto& p : s.imgOff) p = next(38, 33);
    for (auto& p : s.imgReset) p = next(39, 35);
    s.imgHN = next(44, 45);
    s.imgHP = next(44, 45);
    s.ImgHL = next(44, 45);
    for (auto& p : s.pads) p = next(62, 62);
    s.centreLit = next(100, 104);
    s.bannerReady = next(184, 34);
    s.bannerOver = next(184, 34);
    s.bannerWin = next(184, 34);
    s.gaugeBar = Picture::fromImage(Image(6, 82, 0xFF000000u | barColour));
    for (auto& p : s.knobs) p = next(27, 27);
    return s;
}

GameFixture::GameFixture() {
    for (std::int16_t pad = 0; pad < 4; ++pad) sound.setLength(game::toneFile(pad), toneMs);
    frm.PowerOff = [this] { ++powerOffs; };
    // The hook is in place before the window is shown, so a paint caused by showing it is recorded
    // as well.
    frm.form.onPainted = [this](const platform::Form&) { frames.push_back(snapshot()); };
    frm.form.show();
    clock.advanceTo(10000); // a start time that is not 0
}

// Finds the level by comparing pictures, so it works only while the Nivel1 pictures differ from
// each other.
int GameFixture::levelShown() const {
    for (std::size_t k = 0; k < frm.skin.Nivel1.size(); ++k)
        if (frm.Level.picture() == frm.skin.Nivel1[k]) return static_cast<int>(k);
    return -1;
}

Frame GameFixture::snapshot() const {
    Frame f;
    f.at = clock.now();
    // Bit i stands for pic1[i] and bit 8 for the centre: pic1[2] together with the centre gives
    // 0x104.
    for (std::size_t i = 0; i < 8; ++i)
        if (frm.pic1[i]->visible()) f.lit |= 1u << i;
    if (frm.Image1.visible()) f.lit |= Frame::centre;
    f.ready = frm.GameReady.visible();
    f.over = frm.GameOver.visible();
    f.win = frm.YouWin.visible();
    f.level = levelShown();
    f.barTop = frm.imgBarra.top();
    f.barHeight = frm.imgBarra.height();
    f.height = frm.form.height();
    f.playing = frm.Playing;
    f.busy = frm.Busy;
    f.pressIndex = frm.PressIndex;
    f.turnLast = frm.TurnLast;
    f.target = frm.Target;
    f.cues = sound.cues().size();
    return f;
}

platform::Point GameFixture::centreOf(const platform::Control& c) {
    const platform::Rect r = c.drawnRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

void GameFixture::clickAt(platform::Point p, std::int16_t button) {
    // Press and release are both queued before the loop runs. When this returns, whatever show or
    // playback the click started has ended, and the clock has moved on by its length.
    ws.mouseDown(id(), p.x, p.y, now(), button);
    ws.mouseUp(id(), p.x, p.y, now(), button);
    run();
}

void GameFixture::clickPad(std::int16_t pad, std::int16_t button) {
    clickAt(centreOf(*frm.boton.at(static_cast<std::size_t>(pad))), button);
}

void GameFixture::clickPadLater(std::int16_t pad, std::uint64_t at) {
    const platform::Point p = centreOf(*frm.boton.at(static_cast<std::size_t>(pad)));
    ws.mouseDown(id(), p.x, p.y, at);
    ws.mouseUp(id(), p.x, p.y, at);
}

void GameFixture::clickNew() { clickAt(centreOf(frm.New)); }

void GameFixture::pressKey(std::int16_t code, std::int16_t shift) {
    ws.keyDown(id(), code, now(), shift);
    ws.keyUp(id(), code, now(), shift);
    run();
}

void GameFixture::openPanel() {
    // F1 toggles the panel, so without this check a second call would close it again.
    if (frm.HelpClosed != 0) pressKey(platform::vk::F1);
}

void GameFixture::shrinkWindow() {
    // Height and flag must change together: the flag makes startGame and answer use keys, and in
    // one row the pads cannot be hit.
    frm.form.setHeight(1);
    shrunk = true;
}

void GameFixture::restoreWindow() {
    frm.form.setHeight(frm.HelpClosed != 0 ? game::FrmMain::ClosedHeight : game::FrmMain::StoredHeight);
    shrunk = false;
}

std::int16_t GameFixture::arrowFor(std::int16_t pad) {
    // The order matches the pads 0 to 3, clockwise from the top. The pad indexes the table
    // directly and must be in that range.
    constexpr std::int16_t arrows[4] = {platform::vk::Up, platform::vk::Right, platform::vk::Down, platform::vk::Left};
    return arrows[pad];
}

void GameFixture::startGame() {
    if (shrunk)
        pressKey(platform::vk::Space);
    else
        clickNew();
}

void GameFixture::answer(std::int16_t pad) {
    if (shrunk)
        pressKey(arrowFor(pad));
    else
        clickPad(pad);
}

std::int16_t GameFixture::nextAnswer() const {
    // PressIndex is the index of the last right answer, -1 before the first, so the next one is a
    // step further. At the end of the sequence at() throws instead of reading past it.
    return frm.Sequence.at(static_cast<std::size_t>(frm.PressIndex + 1));
}

// The remainder keeps the result a real pad: after 3 comes 0. It can never equal the right answer.
std::int16_t GameFixture::wrongAnswer() const { return static_cast<std::int16_t>((nextAnswer() + 1) % 4); }

void GameFixture::answerTurn() {
    // TurnLast is copied because the last right answer plays the next turn and changes it; a loop
    // reading it live would run on. The answers start at Sequence[0], so no pad of this turn may
    // have been pressed yet.
    const std::int16_t last = frm.TurnLast;
    for (std::int16_t i = 0; i <= last; ++i) answer(frm.Sequence.at(static_cast<std::size_t>(i)));
}

void GameFixture::answerLevel() {
    // Copied for the same reason: the last turn of level 1 raises Target from 5 to 10. Five turns
    // take 1 + 2 + 3 + 4 + 5 = 15 answers, and on return the first turn of the next level has been
    // played.
    const std::int16_t turns = frm.Target;
    for (std::int16_t t = 0; t < turns; ++t) answerTurn();
}

std::vector<Frame> GameFixture::framesFrom(std::size_t first) const {
    // Returns a copy, so later paints that make the timeline grow do not disturb it. The index may
    // equal the size, which gives an empty list, but must not exceed it.
    return {frames.begin() + static_cast<std::ptrdiff_t>(first), frames.end()};
}

std::vector<platform::RecordingSoundPlayer::Cue> GameFixture::cuesFrom(std::size_t first) const {
    const auto& all = sound.cues();
    return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
}

// Adds up the sleeps that were asked for, from the given entry of the clock's log on. A test can
// thus check a show's waiting time without its paints.
int GameFixture::sleptSince(std::size_t firstSleep) const {
    int ms = 0;
    const auto& s = clock.sleeps();
    for (std::size_t i = firstSleep; i < s.size(); ++i) ms += s[i];
    return ms;
}

} // namespace gametest
