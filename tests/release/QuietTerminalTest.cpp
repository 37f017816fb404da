// Started from a terminal on a machine with no sound server and no sound device, the program
// prints nothing on a normal run, and exactly its own line when something is really wrong.
// SDL_AUDIODRIVER is left unset, so that SDL probes the machine's audio back ends for real.
#include "LaunchedGame.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace release {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct NoSound {
    const char* what;
    const char* alsaConfig; // contents of the ALSA configuration given, nullptr for the machine's own
};

// The machine's own ALSA configuration fails on a machine without a sound card (eight lines of
// ALSA's own when unsilenced); the empty one fails on every machine (one line).
constexpr NoSound NoSoundCases[] = {
    {"the machine's ALSA configuration", nullptr},
    {"an ALSA configuration that knows no device", "# no devices\n"},
};

e2e::ChildProcess::Env noSoundEnv(const fs::path& folder, const NoSound& c) {
    e2e::ChildProcess::Env env{
        {"SDL_AUDIODRIVER", std::nullopt},
        {"PULSE_SERVER", "unix:" + (folder / "no-sound-server").string()}, // nothing listens there
        {"HOME", folder.string()},                                          // no ~/.asoundrc
        {"ALSA_CONFIG_PATH", std::nullopt},
    };
    if (c.alsaConfig) {
        const fs::path conf = folder / "asound.conf";
        std::ofstream(conf) << c.alsaConfig;
        env["ALSA_CONFIG_PATH"] = conf.string();
    }
    return env;
}

TEST(QuietTerminal, WithoutSoundNothingIsPrintedFromStartToEscape) {
    for (const NoSound& c : NoSoundCases) {
        SCOPED_TRACE(c.what);
        e2e::XSession x;
        LaunchedGame g(x, {MELODRIX_PROGRAM}, noSoundEnv(x.folder(), c));
        // A game started and a pad pressed, so that cues are played too.
        g.tapKey(XK_space);
        std::this_thread::sleep_for(1500ms);
        g.tapKey(XK_Up);
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(g.said(), "") << "expected nothing on the terminal before Escape, got the above";

        const std::optional<int> status = g.powerOff();
        ASSERT_TRUE(status) << "expected the program to end after Escape; it still runs";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            << "expected exit status 0, got wait status " << *status << "\n" << g.said();
        EXPECT_EQ(g.said(), "") << "expected nothing on the terminal to the end, got the above";
    }
}

TEST(QuietTerminal, WithoutADisplayItsOwnLineIsAllThatShows) {
    const fs::path folder = fs::temp_directory_path() / ("melodrix-quiet-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const NoSound& c : NoSoundCases) {
        SCOPED_TRACE(c.what);
        e2e::ChildProcess::Env env = noSoundEnv(folder, c);
        env["DISPLAY"] = std::nullopt;
        e2e::ChildProcess game({MELODRIX_PROGRAM}, env, folder / "game.log");
        const std::optional<int> status = game.wait(10s);
        ASSERT_TRUE(status) << "expected the program to end without a display; it still runs";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "expected exit status 1, got wait status " << *status;
        const std::string said = game.output();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "expected one line, got:\n" << said;
        EXPECT_NE(said.find("DISPLAY"), std::string::npos) << "expected the line to name DISPLAY, got:\n" << said;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace
} // namespace release
