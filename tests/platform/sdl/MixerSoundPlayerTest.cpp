// The SDL_mixer player on SDL's dummy audio driver, with WAV files the test writes.
#include "platform/sdl/MixerSoundPlayer.h"

#include "WavFile.h"

#include "tests/support/Elapsed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <random>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing::framesFor;
using testing::writeWav;
using Clock = std::chrono::steady_clock;

using testing_support::msSince;

// The player with the given idle delay, and the events it posts handed back to it as the window
// system does.
class PlayerFixture : public ::testing::Test {
protected:
    static constexpr int toneMs = 400;  // ms
    static constexpr int longMs = 4000; // ms
    // Lower time bounds subtract this: the 400 ms tone must take at least 250 ms.
    static constexpr int slack = 150;   // ms the dummy device may run ahead

    // The static folder_ is filled in by SetUpTestSuite, which runs before the first fixture is
    // built, so the player gets a folder whose files are already written.
    explicit PlayerFixture(int idleMs) : player_(folder_, idleMs) {}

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
        // The fixed seed gives the same noise in every run, so a failure on this file can be
        // repeated.
        std::mt19937 random(7);
        for (char& c : noise) c = static_cast<char>(random());
        testing::writeBytes(folder_ / "noise.wav", noise);
        testing::writeBytes(folder_ / "empty.wav", "");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

    void SetUp() override { ASSERT_TRUE(player_.opened()) << "the dummy audio device did not open: " << SDL_GetError(); }

    // Waits for events (really) for `span`, or until `done` holds, and hands the player its own.
    // Returns how many of the player's events came.
    int pump(std::chrono::milliseconds span, const std::function<bool()>& done = {}) {
        // The deadline uses the steady clock, so a change of the system time neither shortens nor
        // lengthens the wait.
        const auto until = Clock::now() + span;
        int mine = 0;
        SDL_Event e;
        // `done` is asked before each wait, so a condition that already holds takes no event off
        // the queue; without one the loop runs for the whole span. Waiting at most 10 ms at a time
        // lets `done` be asked again even when no event comes. Events of other types are taken off
        // the queue and dropped.
        while (!(done && done()) && Clock::now() < until)
            if (SDL_WaitEventTimeout(&e, 10) && e.type == player_.endEvent()) {
                // The player hears of an event only through this call, so a test that sleeps
                // instead of pumping leaves its events unhandled. Several tests below depend on
                // that difference.
                player_.ended();
                ++mine;
            }
        return mine;
    }
    // The state is read again after the pump, so a close that happens on the last event before the
    // deadline still counts.
    bool closes(std::chrono::milliseconds deadline) {
        pump(deadline, [&] { return !player_.deviceOpen(); });
        return !player_.deviceOpen();
    }
    // Works like closes(), but ends on silence; the device may still be open when it returns true.
    bool stopsPlaying(std::chrono::milliseconds deadline) {
        pump(deadline, [&] { return !player_.playing(); });
        return !player_.playing();
    }

    static std::filesystem::path folder_;
    // Declared before the player, so SDL's event subsystem starts before it and shuts down after
    // it.
    SdlSubsystem events_{SDL_INIT_EVENTS};
    MixerSoundPlayer player_;
};

std::filesystem::path PlayerFixture::folder_;

// A short idle delay: the device closes soon after each test's last cue.
class MixerSoundPlayerTest : public PlayerFixture {
protected:
    // Static, because the value is passed to the base constructor before any member of this class
    // exists.
    static constexpr int idleMs = 50; // ms
    MixerSoundPlayerTest() : PlayerFixture(idleMs) {}
};

TEST_F(MixerSoundPlayerTest, ToEndReturnsOnceTheSoundHasPlayed) {
    const auto start = Clock::now();
    player_.play("tone.wav", SoundMode::ToEnd);
    const long took = msSince(start);
    // For the 400 ms tone the accepted time starts at 250 ms and ends 2000 ms after the tone's
    // length plus the player's own margin.
    EXPECT_GE(took, toneMs - slack) << "returned before the sound could have played";
    EXPECT_LT(took, toneMs + MixerSoundPlayer::margin + 2000) << "waited far past the sound's end";
    EXPECT_FALSE(player_.playing());
    EXPECT_TRUE(closes(3s)) << "the device stays open after the sound and the idle delay";
}

TEST_F(MixerSoundPlayerTest, AFileThatDoesNotLoadPlaysNothingAndReturnsAtOnce) {
    for (const char* file : {"missing.wav", "noise.wav", "header.wav", "empty.wav", "truncated.wav", ""}) {
        SCOPED_TRACE(file);
        for (SoundMode mode : {SoundMode::ToEnd, SoundMode::Background, SoundMode::Loop}) {
            // A long cue is started before every attempt, so the silence checked below shows that
            // a cue which fails to load still cuts the one before it. Left alone, the long cue
            // would sound for 4 s.
            player_.play("long.wav", SoundMode::Background);
            ASSERT_TRUE(player_.playing());
            const auto start = Clock::now();
            player_.play(file, mode);
            EXPECT_LT(msSince(start), 1000) << "mode " << static_cast<int>(mode);
            std::this_thread::sleep_for(30ms); // what little a truncated file holds is over by now
            EXPECT_FALSE(player_.playing()) << "mode " << static_cast<int>(mode) << ": the cue before goes on";
        }
    }
    EXPECT_TRUE(closes(3s)) << "a cue that played nothing keeps the device open";
}

TEST_F(MixerSoundPlayerTest, ALeadingBackslashNamesAFileInTheFolder) {
    // The C++ escape stands for one backslash, so the name passed is \long.wav, and it has to find
    // the long.wav written by the suite.
    player_.play("\\long.wav", SoundMode::Background);
    EXPECT_TRUE(player_.playing());
}

TEST_F(MixerSoundPlayerTest, ALaterCueCutsOnePlayingInTheBackground) {
    player_.play("long.wav", SoundMode::Background);
    ASSERT_TRUE(player_.playing());
    const auto start = Clock::now();
    player_.play("tone.wav", SoundMode::ToEnd);
    const long took = msSince(start);
    EXPECT_GE(took, toneMs - slack);
    // The bound is 3000 ms: well above the tone's 400 ms, but below the 4000 ms that waiting for
    // the first cue would take.
    EXPECT_LT(took, longMs - 1000) << "waited for the cue it should have cut";
    EXPECT_FALSE(player_.playing()) << "the background cue goes on after the later one";

    player_.play("long.wav", SoundMode::Background);
    player_.play("blip.wav", SoundMode::Background);
    // The 3 s deadline is shorter than the long cue's 4 s, so a long cue still sounding under the
    // blip would make this fail.
    EXPECT_TRUE(stopsPlaying(3s)) << "the long cue plays on under the blip";
    EXPECT_TRUE(closes(3s)) << "the device stays open once the blip has ended";
}

TEST_F(MixerSoundPlayerTest, BackgroundReturnsAtOnceAndItsEndLetsTheDeviceClose) {
    const auto start = Clock::now();
    player_.play("tone.wav", SoundMode::Background);
    EXPECT_LT(msSince(start), toneMs - slack) << "a background cue waited";
    EXPECT_TRUE(player_.playing());
    // Pumping for 250 ms covers five idle delays of 50 ms but ends before the 400 ms tone does, so
    // a delay that ran during the cue would show as a closed device.
    pump(std::chrono::milliseconds(toneMs - slack));
    EXPECT_TRUE(player_.deviceOpen()) << "closed under a cue that plays";
    EXPECT_TRUE(closes(toneMs * 1ms + 3s));
}

TEST_F(MixerSoundPlayerTest, AnEndThatComesAfterTheNextCueStartedLeavesTheDeviceOpen) {
    player_.play("blip.wav", SoundMode::Background);
    std::this_thread::sleep_for(300ms); // the blip is over; its end event waits in the queue
    player_.play("long.wav", SoundMode::Background);
    // The blip's late end event is handed to the player while the long cue sounds. 300 ms is six
    // idle delays, enough for a close wrongly started by that event to show.
    ASSERT_GE(pump(300ms), 1) << "the blip's end was not announced";
    EXPECT_TRUE(player_.playing());
    EXPECT_TRUE(player_.deviceOpen()) << "closed under a cue that plays";
}

TEST_F(MixerSoundPlayerTest, ALoopKeepsTheDeviceOpenUntilStopThenTheDelayClosesIt) {
    player_.play("blip.wav", SoundMode::Loop);
    pump(400ms); // several rounds of the 60 ms blip, and many idle delays
    EXPECT_TRUE(player_.playing()) << "the loop ended by itself";
    EXPECT_TRUE(player_.deviceOpen());
    // A loop has no end of its own, so stop() has to be what sets the idle delay going.
    player_.stop();
    EXPECT_FALSE(player_.playing());
    EXPECT_TRUE(closes(3s)) << "the device stays open after stop()";
    player_.stop(); // nothing plays and no device: no harm
    EXPECT_FALSE(player_.playing());
    EXPECT_FALSE(player_.deviceOpen()) << "stop() opened the device";
}

TEST_F(MixerSoundPlayerTest, ACueAfterTheCloseOpensTheDeviceAgainAndPlays) {
    for (SoundMode mode : {SoundMode::ToEnd, SoundMode::Background, SoundMode::Loop}) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)));
        // Each pass begins with a closed device. In the first one no cue has played yet, so the
        // device opened with the player has to close without one.
        player_.stop();
        ASSERT_TRUE(closes(3s));
        const auto start = Clock::now();
        player_.play("tone.wav", mode);
        const long took = msSince(start);
        // ToEnd returns after the tone is over, so its duration is checked; the other two modes
        // must still be sounding when play() returns.
        if (mode == SoundMode::ToEnd) {
            EXPECT_GE(took, toneMs - slack) << "returned before the sound could have played";
            EXPECT_LT(took, toneMs + MixerSoundPlayer::margin + 2000) << "waited far past the sound's end";
        } else {
            EXPECT_TRUE(player_.playing());
        }
        EXPECT_TRUE(player_.deviceOpen());
    }
    player_.stop();
    ASSERT_TRUE(closes(3s));
    // A cue that fails to load while the device is closed must not leave it open for good.
    player_.play("missing.wav", SoundMode::ToEnd);
    EXPECT_FALSE(player_.playing());
    EXPECT_TRUE(closes(3s)) << "a cue that does not load keeps the reopened device";
}

TEST_F(MixerSoundPlayerTest, ACueStartedJustBeforeTheCloseCancelsIt) {
    struct Case {
        const char* when;
        std::chrono::milliseconds gap; // between the blip's end and the next cue, no event handled
    };
    // The 0 ms gap starts the next cue inside the 50 ms idle delay. The 200 ms gap lets the delay
    // run out first, and since the sleep handles no events, the close is still waiting in the
    // queue when the long cue starts; pump() then delivers it.
    for (const Case& c : {Case{"before the timer fires", 0ms}, Case{"after it fired, its event unhandled", 200ms}}) {
        SCOPED_TRACE(c.when);
        player_.play("blip.wav", SoundMode::ToEnd);
        std::this_thread::sleep_for(c.gap);
        player_.play("long.wav", SoundMode::Background);
        pump(300ms);
        EXPECT_TRUE(player_.playing()) << "the close cut the cue";
        EXPECT_TRUE(player_.deviceOpen());
    }
}

TEST_F(MixerSoundPlayerTest, TheFileIsReadWhenItPlays) {
    const auto file = folder_ / "late.wav";
    player_.play("late.wav", SoundMode::Background);
    EXPECT_FALSE(player_.playing());
    // The name has already failed once in this same player, so the second attempt shows that the
    // failure was not remembered.
    writeWav(file, framesFor(2000));
    player_.play("late.wav", SoundMode::Background);
    EXPECT_TRUE(player_.playing()) << "a file that appeared later is not played";
    player_.stop();
    // The folder is shared by the whole suite, and this test needs the file to be absent when it
    // starts.
    std::filesystem::remove(file);
}

// A delay long enough to tell when it starts.
class MixerSoundPlayerDelayTest : public PlayerFixture {
protected:
    static constexpr int idleMs = 1500; // ms
    MixerSoundPlayerDelayTest() : PlayerFixture(idleMs) {}
};

TEST_F(MixerSoundPlayerDelayTest, TheDelayRunsFromTheLastCuesEnd) {
    player_.play("tone.wav", SoundMode::ToEnd);
    // 1000 ms is inside the 1500 ms delay, so the device must still be open and the second cue
    // starts before any close.
    pump(1000ms);
    ASSERT_TRUE(player_.deviceOpen()) << "closed before the delay";
    player_.play("tone.wav", SoundMode::ToEnd);
    const auto end = Clock::now();
    pump(1000ms); // 2400 ms after the first cue's end
    EXPECT_TRUE(player_.deviceOpen()) << "the delay ran from the first cue";
    EXPECT_TRUE(closes(idleMs * 1ms + 3s)) << "the device stays open after the delay";
    // Measured from the second cue's return, the close may come no sooner than 1480 ms; the 20 ms
    // allow for small timing differences.
    EXPECT_GE(msSince(end), idleMs - 20) << "closed before the delay";
}

TEST(MixerSoundPlayerWithoutDevice, IsSilentAndToEndReturnsAtOnce) {
    // The value is copied into a string because the pointer from getenv may not stay valid after
    // setenv.
    const std::string before = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    // The 1 overwrites the variable, since an earlier suite in this process may have set it to the
    // dummy driver. The fixture is not used here because its SetUp demands a device that opened.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const auto folder = std::filesystem::temp_directory_path() / ("melodrix-silent-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    writeWav(folder / "tone.wav", framesFor(1000));
    {
        // The inner block destroys the player before its folder is removed and the driver setting
        // is put back.
        MixerSoundPlayer player(folder);
        EXPECT_FALSE(player.opened());
        const auto start = Clock::now();
        player.play("tone.wav", SoundMode::ToEnd);
        // The tone lasts 1000 ms, so a return within 500 ms shows that play() did not wait out a
        // sound nobody can hear.
        EXPECT_LT(msSince(start), 500);
        player.play("tone.wav", SoundMode::Loop);
        EXPECT_FALSE(player.playing());
        player.stop();
    }
    std::filesystem::remove_all(folder);
    // Later tests in this process read the same variable, so a driver that was not set before is
    // removed again instead of being left as an empty name.
    if (before.empty()) {
        unsetenv("SDL_AUDIODRIVER");
    } else {
        setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    }
}

} // namespace
} // namespace platform
