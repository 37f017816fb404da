// The key map: each of the eight keys against the procedures it runs.
#include "GameFixture.h"

#include "game/ToneFile.h"

#include <ostream>

using namespace gametest;
using platform::vk::Down;
using platform::vk::Escape;
using platform::vk::F1;
using platform::vk::F4;
using platform::vk::Left;
using platform::vk::Right;
using platform::vk::Space;
using platform::vk::Up;

namespace {

// Presses and releases keys in a running game and checks that each one works its own control and
// no other. A test first calls waitForAnswer, which starts a game with a known sequence and
// records the cue and seed counts; the later checks count from those. Then down and up send the
// two halves of a key, and expectPressed and expectReleased compare the window with what the key's
// Acts value calls for. Keys outside the table go through the same steps and must change nothing.
enum class Acts { Help, Reset, New, Pad, Off };

// One row of the key map. For keys other than arrows, pad is 0 and serves just to fill the
// scripted sequence.
struct KeyCase {
    const char* name;
    std::int16_t code;
    Acts acts;
    std::int16_t pad; // for the arrows
};

// GoogleTest finds this by argument-dependent lookup and prints the key's name in failure messages
// instead of raw bytes.
void PrintTo(const KeyCase& k, std::ostream* os) { *os << k.name; }

// The arrows number the pads clockwise from the top: Up 0, Right 1, Down 2, Left 3.
constexpr KeyCase keys[] = {
    {"F1", F1, Acts::Help, 0},    {"F4", F4, Acts::Reset, 0}, {"Space", Space, Acts::New, 0},
    {"Left", Left, Acts::Pad, 3}, {"Right", Right, Acts::Pad, 1}, {"Up", Up, Acts::Pad, 0},
    {"Down", Down, Acts::Pad, 2}, {"Escape", Escape, Acts::Off, 0},
};

class KeyMapTest : public GameFixture {
protected:
    // A game waiting for its first answer; every pad of the sequence is `pad`.
    void waitForAnswer(std::int16_t pad) {
        // Aims at the middle of the pad's quarter of the range, away from rounding at the edges:
        // pad 3 gives 3.5 / 4 = 0.875. The one value serves for every draw of the sequence.
        random.play({(static_cast<float>(pad) + 0.5f) / 4.0f});
        startGame();
        // Taken after the game has started, so its own start cue, first tone and seeding are left
        // out of the later checks.
        firstCue = sound.cues().size();
        seeds = random.seeds;
    }
    void down(std::int16_t code, std::int16_t shift = 0) {
        ws.keyDown(id(), code, now(), shift);
        run();
    }
    void up(std::int16_t code, std::int16_t shift = 0) {
        ws.keyUp(id(), code, now(), shift);
        run();
    }
    // The press half's cue and its mode; "" for none.
    static std::string pressSound(const KeyCase& k) {
        switch (k.acts) {
        case Acts::Help: return "close.wav Background";
        case Acts::Reset: return "reset.wav Background";
        case Acts::New: return "start.wav Background";
        // A pressed pad plays its tone to the end, while the sequence playback uses the same file
        // in Background mode; the mode is what tells them apart.
        case Acts::Pad: return game::toneFile(k.pad) + " ToEnd";
        case Acts::Off: break;
        }
        return "";
    }
    static std::string pressFile(const KeyCase& k) {
        const std::string s = pressSound(k);
        // With an empty text find gives npos, and substr then returns the empty text, so Escape
        // gets an empty file name.
        return s.substr(0, s.find(' '));
    }
    // What the press half of the key's control shows, `times` over.
    void expectPressed(const KeyCase& k, int times) {
        const std::string cue = pressSound(k);
        // Repeats add cues but no new look, so times matters for the sound alone. Escape has no
        // cue, and its list must stay empty however often it is pressed.
        EXPECT_EQ(sound.heard(firstCue), cue.empty() ? std::vector<std::string>{} : std::vector<std::string>(static_cast<std::size_t>(times), cue));
        switch (k.acts) {
        case Acts::Help: EXPECT_TRUE(frm.Help.picture() == frm.skin.imgHP); break;
        case Acts::Reset: EXPECT_TRUE(frm.Reset1.picture() == frm.skin.imgReset[1]); break;
        case Acts::New: EXPECT_TRUE(frm.Image1.visible()); break;
        case Acts::Pad: EXPECT_TRUE(frm.pic1[static_cast<std::size_t>(k.pad)]->visible()); break;
        case Acts::Off: EXPECT_TRUE(frm.Off.picture() == frm.skin.imgOff[1]); break;
        }
    }
    // What the release half did, once.
    void expectReleased(const KeyCase& k) {
        // Every effect is checked for every key, with the idle value expected unless the key owns
        // that effect. A key wired to a second procedure fails here too.
        EXPECT_EQ(frm.form.height(), k.acts == Acts::Help ? 423 : 293);
        EXPECT_EQ(frm.Playing, k.acts == Acts::Reset ? 0 : -1);
        // Starting a new game seeds the generator once more, which makes the count a sign that
        // Space's release ran.
        EXPECT_EQ(random.seeds, seeds + (k.acts == Acts::New ? 1 : 0));
        // The first turn is one tone long and the whole sequence is the key's own pad, so a single
        // arrow release is a full, right answer.
        EXPECT_EQ(frm.TurnLast, k.acts == Acts::Pad ? 1 : 0) << "an arrow answers the first turn";
        EXPECT_EQ(powerOffs, k.acts == Acts::Off ? 1 : 0);
        for (platform::Control* p : frm.pic1) EXPECT_FALSE(p->visible());
        EXPECT_TRUE(frm.Help.picture() == frm.skin.imgHN);
        EXPECT_TRUE(frm.Reset1.picture() == frm.skin.imgReset[0]);
    }
    std::size_t firstCue = 0;
    int seeds = 0;
};

// Each case pairs one key with one shift state: 8 keys by 5 states gives 40 runs of each test
// below.
class MappedKeyTest : public KeyMapTest, public ::testing::WithParamInterface<std::tuple<KeyCase, std::int16_t>> {};

TEST_P(MappedKeyTest, DownPressesAndUpReleasesWhateverTheShiftState) {
    const auto [k, shift] = GetParam();
    waitForAnswer(k.pad);
    down(k.code, shift);
    expectPressed(k, 1);
    up(k.code, shift);
    expectReleased(k);
}

TEST_P(MappedKeyTest, AHeldKeyPressesOnEveryRepeatAndReleasesOnce) {
    const auto [k, shift] = GetParam();
    waitForAnswer(k.pad);
    // Key-downs without a key-up between them, as the keyboard's auto-repeat sends them.
    for (int i = 0; i < 3; ++i) down(k.code, shift);
    expectPressed(k, 3);
    up(k.code, shift);
    expectReleased(k);
}

TEST_P(MappedKeyTest, AKeyUpWithoutItsKeyDownRunsTheReleaseAlone) {
    const auto [k, shift] = GetParam();
    waitForAnswer(k.pad);
    up(k.code, shift);
    // The release may still cause sound: an arrow completes turn 1 and starts turn 2's playback,
    // and Space plays a new first tone. These come in Background mode, so a ToEnd cue would mean
    // that a press had run.
    for (const auto& c : cuesFrom(firstCue)) {
        // An arrow is left out because turn 2's playback uses the very file its press would have
        // played.
        if (k.acts != Acts::Pad) {
            EXPECT_NE(c.file, pressFile(k)) << "no press sound, in any mode";
        }
        EXPECT_NE(c.mode, platform::SoundMode::ToEnd) << "no press tone";
    }
    expectReleased(k);
    if (k.acts == Acts::Off) {
        EXPECT_TRUE(frm.Off.picture() == frm.skin.imgOff[0]) << "never pressed";
    }
}

// Test names may hold only letters, digits and underscores, and must be unique, so the shift state
// is added as a number, as in F1_shift0.
INSTANTIATE_TEST_SUITE_P(
    Keys, MappedKeyTest,
    ::testing::Combine(::testing::ValuesIn(keys),
                       ::testing::Values(std::int16_t{0}, platform::shift::Shift, platform::shift::Ctrl, platform::shift::Alt,
                                         std::int16_t{platform::shift::Shift | platform::shift::Ctrl | platform::shift::Alt})),
    [](const auto& c) { return std::string(std::get<0>(c.param).name) + "_shift" + std::to_string(std::get<1>(c.param)); });

class UnmappedKeyTest : public KeyMapTest, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(UnmappedKeyTest, EveryOtherKeyDoesNothing) {
    waitForAnswer(0);
    const Frame before = snapshot();
    // Each paint adds a frame, so an unchanged count proves that the key did not even cause a
    // redraw.
    const std::size_t paints = frames.size();
    for (std::int16_t shift : {std::int16_t{0}, platform::shift::Shift}) {
        // Two downs and one up cover the first press, a repeat and the release.
        down(GetParam(), shift);
        down(GetParam(), shift);
        up(GetParam(), shift);
    }
    EXPECT_EQ(sound.heard(firstCue), std::vector<std::string>{});
    EXPECT_EQ(frames.size(), paints) << "nothing to repaint";
    const Frame after = snapshot();
    EXPECT_EQ(after.lit, before.lit);
    EXPECT_EQ(after.height, before.height);
    EXPECT_EQ(after.playing, before.playing);
    EXPECT_EQ(after.pressIndex, before.pressIndex);
    EXPECT_EQ(after.turnLast, before.turnLast);
    EXPECT_EQ(random.seeds, seeds);
    EXPECT_EQ(powerOffs, 0);
    EXPECT_TRUE(frm.Help.picture() == frm.skin.imgHN);
    EXPECT_TRUE(frm.Reset1.picture() == frm.skin.imgReset[0]);
    EXPECT_TRUE(frm.Off.picture() == frm.skin.imgOff[0]);
}

// F1 + 256 has the same low byte as F1, so a lookup that cut the code to eight bits would take it
// for F1. Zero and -1 test codes at and below the edge of the range, and Shift, Control and Menu
// are sent here as keys in their own right.
INSTANTIATE_TEST_SUITE_P(Others, UnmappedKeyTest,
                         ::testing::Values(platform::vk::Return, platform::vk::Tab, platform::vk::Back, std::int16_t{'A'},
                                           std::int16_t{'0'}, platform::vk::F2, platform::vk::F3, platform::vk::F12,
                                           platform::vk::Shift, platform::vk::Control, platform::vk::Menu,
                                           platform::vk::Home, platform::vk::Delete, std::int16_t{0}, std::int16_t{-1},
                                           std::int16_t{F1 + 256}, platform::vk::PageUp));

TEST_F(KeyMapTest, EscapesReleaseRunsThePowerOffSequenceOnce) {
    waitForAnswer(0);
    // Four repeats must not switch anything off, since the hook belongs to the release.
    for (int i = 0; i < 4; ++i) down(Escape);
    EXPECT_EQ(powerOffs, 0);
    up(Escape);
    EXPECT_EQ(powerOffs, 1);
    // An empty hook must be tested for before the call; the release then returns quietly and the
    // count stays at 1.
    frm.PowerOff = nullptr;
    up(Escape); // without the hook nothing happens
    EXPECT_EQ(powerOffs, 1);
}

} // namespace
