// Files that are no cue, through the real player on SDL's dummy audio driver: each plays nothing,
// returns at once in every mode and is never read without end; cues at the edges of what a cue
// can be still play.
#include "platform/sdl/CueFile.h"
#include "platform/sdl/MixerSoundPlayer.h"

#include "WavBytes.h"
#include "WavFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// kB, from /proc/self/status: "VmRSS" (now) or "VmHWM" (the peak since the last reset).
long statusKiB(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string k;
    // Goes word by word: the key with its colon is followed by the number, and after another word
    // the rest of the line is skipped. Without a match, or without the file, the result is -1.
    while (in >> k) {
        if (k == key + ":") {
            long kib = -1;
            in >> kib;
            return kib;
        }
        in.ignore(1 << 12, '\n');
    }
    return -1;
}

// Writing 5 to clear_refs sets VmHWM back to the present VmRSS, so a peak read later belongs to
// what ran in between.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Ends the run if memory runs away, rather than let an endless read take the machine's.
class RunawayGuard {
public:
    static constexpr long limitKiB = 1L << 20; // 1 GiB of growth
    RunawayGuard() : base_(statusKiB("VmRSS")), thread_([this] { watch(); }) {}
    ~RunawayGuard() {
        // The flag must be set before the join, or watch() would never return; it is seen after a
        // pause of about 5 ms.
        stop_ = true;
        thread_.join();
    }
    RunawayGuard(const RunawayGuard&) = delete;
    RunawayGuard& operator=(const RunawayGuard&) = delete;

private:
    void watch() const {
        while (!stop_) {
            if (statusKiB("VmRSS") - base_ > limitKiB) {
                std::fprintf(stderr, "expected memory to grow under 100 MB, got over 1 GiB: stopped\n");
                // _Exit runs no destructors or exit handlers, so it ends the process even while
                // the main thread is stuck in a read.
                std::_Exit(1);
            }
            std::this_thread::sleep_for(5ms);
        }
    }
    // Members are initialized in the order of declaration: base_ and stop_ must have their values
    // before thread_, declared last, starts watch().
    const long base_; // kB
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Writes the sound files once for the suite, in a folder named after the process id so that
// parallel runs do not share it. Each test gets its own player on that folder, so SetUpTestSuite
// has to fill the static folder_ before a player is built.
class CueFileTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t header = 44; // bytes of a plain PCM file before its data

    static void SetUpTestSuite() {
        // The last argument, 0, keeps a driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        folder_ = fs::temp_directory_path() / ("melodrix-cuefile-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        testing::writeWav(folder_ / "long.wav", testing::framesFor(4000));
        // Reading zero.wav never reaches an end, and a plain open of fifo.wav for reading blocks
        // while nobody has it open for writing; a player that simply opened and read them would
        // hang.
        fs::create_symlink("/dev/zero", folder_ / "zero.wav");
        ASSERT_EQ(mkfifo((folder_ / "fifo.wav").c_str(), 0600), 0);
        fs::create_directory(folder_ / "folder.wav");
        // Just over 16 MiB of a valid 44.1 kHz stereo file: 95 s of sound.
        sized("huge.wav", {1, 2, 44100, 16}, CueFile::maxBytes + 4);
        // Exactly maxBytes still counts as a cue; huge.wav is over by 4 bytes, one 16-bit stereo
        // frame.
        sized("cap.wav", {1, 2, 44100, 16}, CueFile::maxBytes);
        write("10hz.wav", testing::wav({1, 1, 10, 16}, 1024 - header)); // 51 s
        write("100hz.wav", testing::wav({1, 1, 100, 16}, 1024 - header));
        write("mono0.wav", testing::wav({1, 0, 44100, 16}, 1024 - header));
        write("12bit.wav", testing::wav({1, 1, 44100, 12}, 1024 - header));
        write("ninech.wav", testing::wav({1, 9, 44100, 16}, 9 * 2 * 4410));
        write("low.wav", testing::wav({1, 1, 8000, 8}, 8000));
        write("high.wav", testing::wav({1, 2, 192000, 16}, 192000 * 4));
        write("eight.wav", testing::wav({1, 8, 48000, 24}, 8 * 3 * 48000));
        write("float.wav", testing::wav({3, 2, 48000, 32}, 8 * 48000));
        write("ext.wav", testing::wav({0xFFFE, 2, 44100, 16}, 4 * 44100));
        // An unrelated chunk of odd length comes before the format, so a reader cannot take the
        // format from a fixed offset.
        write("junk.wav", testing::riff(testing::chunk("LIST", "odd") + testing::chunk("fmt ", testing::fmtBody({})) +
                                        testing::chunk("data", std::string(88200, '\x10'))));
        fs::create_symlink(folder_ / "long.wav", folder_ / "link.wav");
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    static void write(const std::string& name, const std::string& bytes) { testing::writeBytes(folder_ / name, bytes); }
    // A header for `bytes` in all, the rest of it a hole of silence.
    static void sized(const std::string& name, const testing::Fmt& f, std::size_t bytes) {
        // Builds a file with bytes - 44 bytes of data, keeps only its header, and lets resize_file
        // extend that with zeros, so the sizes in the header agree with the length of the file.
        write(name, testing::wav(f, static_cast<std::uint32_t>(bytes - header)).substr(0, header));
        fs::resize_file(folder_ / name, bytes);
    }

    void SetUp() override { ASSERT_TRUE(player_.opened()) << "the dummy audio device did not open: " << SDL_GetError(); }

    static fs::path folder_;
    // Declared before player_, so it is set up first and torn down last.
    SdlSubsystem events_{SDL_INIT_EVENTS};
    MixerSoundPlayer player_{folder_};
};

fs::path CueFileTest::folder_;

TEST_F(CueFileTest, AFileThatIsNoCuePlaysNothingReturnsAtOnceAndReadsLittle) {
    const char* files[] = {"zero.wav", "fifo.wav", "folder.wav", "huge.wav", "10hz.wav",
                           "100hz.wav", "mono0.wav", "12bit.wav", "ninech.wav"};
    const RunawayGuard guard;
    resetPeak();
    const long before = statusKiB("VmRSS");
    for (const char* file : files) {
        for (SoundMode mode : {SoundMode::ToEnd, SoundMode::Background, SoundMode::Loop}) {
            const std::string what = std::string(file) + ", mode " + std::to_string(static_cast<int>(mode));
            // A real cue is started before each attempt, so silence afterwards shows that the
            // refused file also ended what was playing.
            player_.play("long.wav", SoundMode::Background);
            ASSERT_TRUE(player_.playing());
            const auto start = Clock::now();
            player_.play(file, mode);
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            EXPECT_LT(took, 200) << what << ": expected to return at once, got " << took << " ms";
            EXPECT_FALSE(player_.playing()) << what << ": expected silence, got a cue playing";
            player_.stop();
        }
    }
    // Takes the peak and not the present size, so memory that a read took and gave back still
    // counts.
    const long grew = statusKiB("VmHWM") - before;
    ASSERT_GE(before, 0) << "no VmRSS in /proc/self/status";
    EXPECT_LT(grew, 100 * 1024) << "expected memory to grow under 100 MB, got " << grew / 1024 << " MB more at the peak";
}

TEST_F(CueFileTest, CuesAtTheEdgesOfWhatACueCanBePlay) {
    // Background mode returns while the cue is still sounding, so playing() can be asked right
    // after the call.
    for (const char* file : {"cap.wav", "low.wav", "high.wav", "eight.wav", "float.wav", "ext.wav", "junk.wav", "link.wav"}) {
        player_.play(file, SoundMode::Background);
        EXPECT_TRUE(player_.playing()) << file << ": expected it to play, got silence";
        player_.stop();
    }
}

TEST(CueFile, ReadsAWholeFileAndNothingThatIsNone) {
    const fs::path folder = fs::temp_directory_path() / ("melodrix-cueread-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string cue = testing::wav({}, 1001); // odd data, with its pad byte
    testing::writeBytes(folder / "cue.wav", cue);
    testing::writeBytes(folder / "text.wav", "not a sound at all");
    const auto whole = CueFile::read(folder / "cue.wav");
    ASSERT_TRUE(whole) << "expected the cue's bytes, got nothing";
    EXPECT_EQ(std::string(whole->begin(), whole->end()), cue) << "expected the file's bytes as they are";
    EXPECT_FALSE(CueFile::read(folder / "text.wav")) << "expected nothing for a file that is no WAV";
    EXPECT_FALSE(CueFile::read(folder / "missing.wav")) << "expected nothing for a missing file";
    fs::remove_all(folder);
}

} // namespace
} // namespace platform
