// The SDL_mixer player once a stop is requested (SDL's dummy audio driver): a cue played to its
// end is cut, and later cues play nothing.
#include "platform/StopSignal.h"
#include "platform/sdl/MixerSoundPlayer.h"

#include "WavFile.h"

#include "tests/support/Elapsed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing::framesFor;
using testing::writeWav;
using Clock = std::chrono::steady_clock;

using testing_support::msSince;

// Google Test builds a new fixture for each test, so every test starts with a signal that nobody
// has requested, while the folder and its one WAV file are made once for the suite. The player is
// declared last and so destroyed first, while the signal it was given by address and SDL's event
// subsystem still exist.
class MixerSoundPlayerStop : public ::testing::Test {
protected:
    static constexpr int longMs = 5000; // ms

    static void SetUpTestSuite() {
        // The 0 keeps a driver that the environment has already chosen.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps test programs running at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("melodrix-stop-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        writeWav(folder_ / "long.wav", framesFor(longMs));
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

    void SetUp() override {
        ASSERT_TRUE(player_.opened()) << "the dummy audio device did not open: " << SDL_GetError();
        player_.setStopSignal(&stop_);
    }

    static std::filesystem::path folder_;
    SdlSubsystem events_{SDL_INIT_EVENTS};
    StopSignal stop_;
    MixerSoundPlayer player_{folder_, 50};
};

std::filesystem::path MixerSoundPlayerStop::folder_;

TEST_F(MixerSoundPlayerStop, AStopCutsACuePlayedToItsEnd) {
    // play() holds this thread until the cue is over, so the request has to come from another one.
    std::thread requester([&] {
        std::this_thread::sleep_for(200ms);
        stop_.request();
    });
    const auto start = Clock::now();
    player_.play("long.wav", SoundMode::ToEnd);
    const long took = msSince(start);
    requester.join();
    // The clock is read after the thread was created, so slightly less than 200 ms may be
    // measured. The upper bound of 1500 ms is far below the cue's 5000 ms, so a natural end cannot
    // pass for a cut.
    EXPECT_GE(took, 150) << "returned before the stop";
    EXPECT_LT(took, 1500) << "expected the 5 s cue cut at the stop, 200 ms in";
    EXPECT_FALSE(player_.playing()) << "the cue sounds on after the stop";
}

TEST_F(MixerSoundPlayerStop, AfterAStopEveryModePlaysNothingAndReturnsAtOnce) {
    player_.play("long.wav", SoundMode::Loop);
    ASSERT_TRUE(player_.playing());
    stop_.request();
    // Nothing resets the signal between passes, so the one request has to silence all three modes.
    for (SoundMode mode : {SoundMode::ToEnd, SoundMode::Background, SoundMode::Loop}) {
        const auto start = Clock::now();
        player_.play("long.wav", mode);
        EXPECT_LT(msSince(start), 500) << "mode " << static_cast<int>(mode) << ": expected a return at once";
        EXPECT_FALSE(player_.playing()) << "mode " << static_cast<int>(mode) << ": expected silence after the stop";
    }
}

TEST_F(MixerSoundPlayerStop, WithoutAStopACuePlayedToItsEndRunsItsLength) {
    const auto start = Clock::now();
    player_.play("long.wav", SoundMode::ToEnd);
    EXPECT_GE(msSince(start), longMs - 150) << "the stop signal's presence shortened the cue";
}

} // namespace
} // namespace platform
