// The SDL_mixer player on SDL's dummy audio driver, with WAV files the test writes.
#include "platform/sdl/MixerSoundPlayer.h"

#include "WavFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <random>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing::framesFor;
using testing::writeWav;
using Clock = std::chrono::steady_clock;

long msSince(Clock::time_point t) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

class MixerSoundPlayerTest : public ::testing::Test {
protected:
    static constexpr int toneMs = 400;  // ms
    static constexpr int longMs = 4000; // ms
    static constexpr int slack = 150;   // ms the dummy device may run ahead

    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        folder_ = std::filesystem::temp_directory_path() / ("melodrix-sound-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        writeWav(folder_ / "tone.wav", framesFor(toneMs));
        writeWav(folder_ / "long.wav", framesFor(longMs));
        writeWav(folder_ / "blip.wav", framesFor(60), 1, 22050);
        writeWav(folder_ / "header.wav", 0);
        writeWav(folder_ / "truncated.wav", framesFor(5), 2, 44100, framesFor(3000));
        std::string noise(4096, '\0');
        std::mt19937 random(7);
        for (char& c : noise) c = static_cast<char>(random());
        testing::writeBytes(folder_ / "noise.wav", noise);
        testing::writeBytes(folder_ / "empty.wav", "");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

    void SetUp() override { ASSERT_TRUE(player_.opened()) << "the dummy audio device did not open: " << SDL_GetError(); }

    // Waits (really) until nothing plays, then hands the player its end events as the window
    // system does. False when the sound is still playing after the timeout.
    bool settle(std::chrono::milliseconds timeout) {
        const auto until = Clock::now() + timeout;
        while (player_.playing())
            if (Clock::now() >= until) return false;
            else std::this_thread::sleep_for(10ms);
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == player_.endEvent()) player_.ended();
        return true;
    }

    static std::filesystem::path folder_;
    SdlSubsystem events_{SDL_INIT_EVENTS};
    MixerSoundPlayer player_{folder_};
};

std::filesystem::path MixerSoundPlayerTest::folder_;

TEST_F(MixerSoundPlayerTest, ToEndReturnsOnceTheSoundHasPlayed) {
    const auto start = Clock::now();
    player_.play("tone.wav", SoundMode::ToEnd);
    const long took = msSince(start);
    EXPECT_GE(took, toneMs - slack) << "returned before the sound could have played";
    EXPECT_LT(took, toneMs + MixerSoundPlayer::margin + 2000) << "waited far past the sound's end";
    EXPECT_FALSE(player_.playing());
    EXPECT_TRUE(player_.devicePaused()) << "the device mixes silence after the sound";
}

TEST_F(MixerSoundPlayerTest, AFileThatDoesNotLoadPlaysNothingAndReturnsAtOnce) {
    for (const char* file : {"missing.wav", "noise.wav", "header.wav", "empty.wav", "truncated.wav", ""}) {
        SCOPED_TRACE(file);
        for (SoundMode mode : {SoundMode::ToEnd, SoundMode::Background, SoundMode::Loop}) {
            player_.play("long.wav", SoundMode::Background);
            ASSERT_TRUE(player_.playing());
            const auto start = Clock::now();
            player_.play(file, mode);
            EXPECT_LT(msSince(start), 1000) << "mode " << static_cast<int>(mode);
            std::this_thread::sleep_for(30ms); // what little a truncated file holds is over by now
            EXPECT_FALSE(player_.playing()) << "mode " << static_cast<int>(mode) << ": the cue before goes on";
            EXPECT_TRUE(player_.devicePaused()) << "mode " << static_cast<int>(mode);
        }
    }
}

TEST_F(MixerSoundPlayerTest, ALeadingBackslashNamesAFileInTheFolder) {
    player_.play("\\long.wav", SoundMode::Background);
    EXPECT_TRUE(player_.playing());
}

TEST_F(MixerSoundPlayerTest, ALaterCueCutsOnePlayingInTheBackground) {
    player_.play("long.wav", SoundMode::Background);
    ASSERT_TRUE(player_.playing());
    EXPECT_FALSE(player_.devicePaused());
    const auto start = Clock::now();
    player_.play("tone.wav", SoundMode::ToEnd);
    const long took = msSince(start);
    EXPECT_GE(took, toneMs - slack);
    EXPECT_LT(took, longMs - 1000) << "waited for the cue it should have cut";
    EXPECT_FALSE(player_.playing()) << "the background cue goes on after the later one";

    player_.play("long.wav", SoundMode::Background);
    player_.play("blip.wav", SoundMode::Background);
    ASSERT_TRUE(settle(3s)) << "the long cue plays on under the blip";
    EXPECT_TRUE(player_.devicePaused()) << "the device mixes silence once the blip has ended";
}

TEST_F(MixerSoundPlayerTest, BackgroundReturnsAtOnceAndTheEndPausesTheDevice) {
    const auto start = Clock::now();
    player_.play("tone.wav", SoundMode::Background);
    EXPECT_LT(msSince(start), toneMs - slack) << "a background cue waited";
    EXPECT_TRUE(player_.playing());
    EXPECT_FALSE(player_.devicePaused());
    ASSERT_TRUE(settle(toneMs * 1ms + 3s));
    EXPECT_TRUE(player_.devicePaused());
}

TEST_F(MixerSoundPlayerTest, AnEndThatComesAfterTheNextCueStartedLeavesTheDeviceRunning) {
    player_.play("blip.wav", SoundMode::Background);
    std::this_thread::sleep_for(300ms); // the blip is over; its end event waits in the queue
    player_.play("long.wav", SoundMode::Background);
    SDL_Event e;
    int ends = 0;
    while (SDL_PollEvent(&e))
        if (e.type == player_.endEvent()) {
            player_.ended();
            ++ends;
        }
    ASSERT_GE(ends, 1) << "the blip's end was not announced";
    EXPECT_TRUE(player_.playing());
    EXPECT_FALSE(player_.devicePaused()) << "paused under a cue that plays";
}

TEST_F(MixerSoundPlayerTest, LoopPlaysOnUntilStop) {
    player_.play("blip.wav", SoundMode::Loop);
    std::this_thread::sleep_for(400ms); // several rounds of the 60 ms blip
    EXPECT_TRUE(player_.playing()) << "the loop ended by itself";
    EXPECT_FALSE(player_.devicePaused());
    player_.stop();
    EXPECT_FALSE(player_.playing());
    EXPECT_TRUE(player_.devicePaused());
    player_.stop(); // nothing plays: no harm
    EXPECT_FALSE(player_.playing());
}

TEST_F(MixerSoundPlayerTest, TheFileIsReadWhenItPlays) {
    const auto file = folder_ / "late.wav";
    player_.play("late.wav", SoundMode::Background);
    EXPECT_FALSE(player_.playing());
    writeWav(file, framesFor(2000));
    player_.play("late.wav", SoundMode::Background);
    EXPECT_TRUE(player_.playing()) << "a file that appeared later is not played";
    player_.stop();
    std::filesystem::remove(file);
}

TEST(MixerSoundPlayerWithoutDevice, IsSilentAndToEndReturnsAtOnce) {
    const std::string before = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const auto folder = std::filesystem::temp_directory_path() / ("melodrix-silent-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    writeWav(folder / "tone.wav", framesFor(1000));
    {
        MixerSoundPlayer player(folder);
        EXPECT_FALSE(player.opened());
        const auto start = Clock::now();
        player.play("tone.wav", SoundMode::ToEnd);
        EXPECT_LT(msSince(start), 500);
        player.play("tone.wav", SoundMode::Loop);
        EXPECT_FALSE(player.playing());
        player.stop();
    }
    std::filesystem::remove_all(folder);
    if (before.empty()) {
        unsetenv("SDL_AUDIODRIVER");
    } else {
        setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    }
}

} // namespace
} // namespace platform
