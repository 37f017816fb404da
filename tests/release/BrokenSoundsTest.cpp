// The program beside no sound files, or beside broken ones: start-up, a turn and power-off keep
// their timing, nothing is heard, nothing crashes.
#include "Cues.h"
#include "HeardCues.h"
#include "LaunchedGame.h"

#include "assets/Assets.h"
#include "platform/Picture.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>

namespace release {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

enum class Broken { Missing, RandomBytes, HeaderOnly, EmptyData };

std::string nameOf(Broken b) {
    switch (b) {
    case Broken::Missing: return "Missing";
    case Broken::RandomBytes: return "RandomBytes";
    case Broken::HeaderOnly: return "HeaderOnly";
    case Broken::EmptyData: return "EmptyData";
    }
    return "?";
}

// A PCM WAV header, 44100 Hz mono 16 bits, whose data chunk claims `dataBytes`.
std::string wavHeader(std::uint32_t dataBytes) {
    std::string h;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) h += static_cast<char>(v >> (8 * i) & 0xFF); };
    auto u16 = [&](std::uint16_t v) { h += static_cast<char>(v & 0xFF); h += static_cast<char>(v >> 8); };
    h += "RIFF";
    u32(36 + dataBytes);
    h += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    h += "data";
    u32(dataBytes);
    return h;
}

void writeCue(const fs::path& file, Broken b, std::mt19937& rng) {
    std::ofstream out(file, std::ios::binary);
    if (b == Broken::RandomBytes) {
        for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(rng() & 0xFF));
    } else if (b == Broken::HeaderOnly) {
        out << wavHeader(88200); // one second claimed, none there
    } else if (b == Broken::EmptyData) {
        out << wavHeader(0);
    }
}

class BrokenSounds : public ::testing::TestWithParam<Broken> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "melodrix-broken-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir_ = pattern;
        fs::copy_file(MELODRIX_PROGRAM, dir_ / "melodrix");
        std::mt19937 rng(7u);
        if (GetParam() != Broken::Missing)
            for (const std::string& cue : cueNames()) writeCue(dir_ / cue, GetParam(), rng);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_P(BrokenSounds, KeepTheTimingAndSoundNothing) {
    SoundServer server;
    e2e::XSession x;
    Recording rec(server);
    LaunchedGame g(x, {(dir_ / "melodrix").string()}, server.clientEnv());

    // The splash's status line changes 1000 and 500 ms before the game window shows (the third
    // text comes with the window, which covers it), and not in between.
    auto changesWithin = [&](int fromMs, int toMs) { // ms before the game window showed
        int n = 0;
        for (const auto& [at, look] : g.statusLines) {
            const double before = msBetween(at, g.gameShown);
            n += before <= fromMs && before >= toMs ? 1 : 0;
        }
        return n;
    };
    EXPECT_GE(changesWithin(1120, 880), 1) << "\"Initialize Surface Capture\" 1000 ms before the game window";
    EXPECT_EQ(changesWithin(870, 630), 0);
    EXPECT_GE(changesWithin(620, 380), 1) << "\"Create Surface from Mask\" 500 ms before the game window";
    EXPECT_EQ(changesWithin(370, 130), 0);
    EXPECT_NEAR(msBetween(g.gameShown, g.started), 1500, 150) << "game window shown to start-up's end";

    // Level "01" on the display, once the handler that set it has returned.
    const auto ball = platform::Picture::fromBmp(assets::bmp("level_01"));
    ASSERT_TRUE(ball);
    long differ = 0;
    e2e::XSession::waitUntil([&] {
        const e2e::Box w = g.where();
        const std::vector<std::uint32_t> shown = x.grab({w.x + LevelBall.x, w.y + LevelBall.y, LevelBall.width, LevelBall.height});
        differ = 0;
        for (int py = 0; py < LevelBall.height; ++py)
            for (int px = 0; px < LevelBall.width; ++px)
                differ += shown[static_cast<std::size_t>(py * LevelBall.width + px)] != ball->rgb(px, py) ? 1 : 0;
        return differ == 0;
    }, 1s);
    EXPECT_EQ(differ, 0) << "pixels of the level display unlike \"01\"";

    // Space: a pad lights 1000 + 150 ms after the release.
    std::this_thread::sleep_for(300ms);
    g.pointAtBareSurface();
    g.litPad();
    const Clock::time_point space = Clock::now();
    x.tap(XK_space);
    const auto [pad, lit] = g.waitForLitPad(4s);
    ASSERT_GE(pad, 0) << "no pad lit after Space:\n" << g.said();
    EXPECT_NEAR(msBetween(space, lit), 1150 + 50, 150) << "from Space to the first light";

    // Escape: without close.wav no wait for it; 500 ms, then the splash for 2500 ms.
    std::this_thread::sleep_for(500ms);
    const Clock::time_point escape = Clock::now();
    const std::optional<int> status = g.powerOff();
    const Clock::time_point ended = Clock::now();
    rec.stop();
    ASSERT_TRUE(status) << g.said();
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << ":\n" << g.said();
    EXPECT_EQ(WEXITSTATUS(*status), 0) << g.said();
    EXPECT_NEAR(msBetween(escape, ended), 3000 + 300, 400) << "from Escape to the end";

    expectSilence(rec, g.exec, ended, "the whole run");
}

INSTANTIATE_TEST_SUITE_P(EveryCue, BrokenSounds,
                         ::testing::Values(Broken::Missing, Broken::RandomBytes, Broken::HeaderOnly, Broken::EmptyData),
                         [](const auto& p) { return nameOf(p.param); });

// The program copied alone into a folder of its own, removed with it.
struct CopiedProgram {
    CopiedProgram() {
        std::string pattern = (fs::temp_directory_path() / "melodrix-fifo-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        dir = pattern;
        fs::copy_file(MELODRIX_PROGRAM, dir / "melodrix");
    }
    ~CopiedProgram() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    CopiedProgram(const CopiedProgram&) = delete;
    CopiedProgram& operator=(const CopiedProgram&) = delete;
    fs::path dir;
};

// The splash music a FIFO that no one writes: the splash and the game window come on time, and
// power-off, which loads the splash again, ends on time.
TEST(SplashMusicFromAFifo, KeepsStartUpAndPowerOffOnTime) {
    const CopiedProgram copy;
    ASSERT_EQ(mkfifo((copy.dir / "sample.wav").c_str(), 0600), 0);
    e2e::XSession x;
    LaunchedGame g(x, {(copy.dir / "melodrix").string()});
    EXPECT_LT(msBetween(g.exec, g.splashShown), 3000) << "expected the splash within 3 s of the start";
    EXPECT_NEAR(msBetween(g.splashShown, g.gameShown), 1000, 300) << "from the splash to the game window";
    EXPECT_NEAR(msBetween(g.gameShown, g.started), 1500, 150) << "game window shown to start-up's end";

    std::this_thread::sleep_for(300ms);
    const Clock::time_point escape = Clock::now();
    const std::optional<int> status = g.powerOff();
    const Clock::time_point ended = Clock::now();
    ASSERT_TRUE(status) << "expected the end after Escape, got none:\n" << g.said();
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << ":\n" << g.said();
    EXPECT_EQ(WEXITSTATUS(*status), 0) << g.said();
    EXPECT_NEAR(msBetween(escape, ended), 3000 + 300, 400) << "from Escape to the end";
}

} // namespace
} // namespace release
