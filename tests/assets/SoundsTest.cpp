// The sound cues beside the program: 16-bit PCM at 44100 Hz, of the lengths their uses need.
#include "WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using skintest::WavFile;

struct Cue {
    std::string name;
    double minSeconds, maxSeconds; // s
};

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for every test.
const std::vector<Cue>& cues() {
    static const std::vector<Cue> all = {
        {"0c.wav", 0.2, 0.499},  {"1c.wav", 0.2, 0.499}, {"2c.wav", 0.2, 0.499},   {"3c.wav", 0.2, 0.499},
        {"start.wav", 0.2, 1.2}, {"alert.wav", 0.4, 0.9}, {"tick.wav", 0.005, 0.1}, {"Trumpet.wav", 2.0, 3.0},
        {"reset.wav", 0.1, 0.6}, {"close.wav", 0.6, 0.8}, {"sample.wav", 3.0, 5.0},
    };
    return all;
}

// Gives nullopt for a missing file and also for one that WavFile::read rejects.
std::optional<WavFile> open(const std::string& name) { return WavFile::read(std::string(MELODRIX_SOUNDS_DIR) + "/" + name); }

TEST(SoundCues, Are16BitPcmAt44100Hz) {
    for (const Cue& c : cues()) {
        SCOPED_TRACE(c.name);
        const auto w = open(c.name);
        ASSERT_TRUE(w.has_value()) << "missing or not a RIFF WAVE file";
        // Format tag 1 is uncompressed PCM.
        EXPECT_EQ(w->format, 1);
        EXPECT_EQ(w->bits, 16);
        EXPECT_EQ(w->rate, 44100);
        EXPECT_TRUE(w->channels == 1 || w->channels == 2) << w->channels;
    }
}

TEST(SoundCues, LastAsLongAsTheirUseNeeds) {
    for (const Cue& c : cues()) {
        SCOPED_TRACE(c.name);
        const auto w = open(c.name);
        ASSERT_TRUE(w.has_value());
        EXPECT_GE(w->seconds(), c.minSeconds);
        EXPECT_LE(w->seconds(), c.maxSeconds);
    }
}

TEST(SoundCues, PeakNearMinusThreeDecibels) {
    for (const Cue& c : cues()) {
        SCOPED_TRACE(c.name);
        const auto w = open(c.name);
        ASSERT_TRUE(w.has_value());
        // Decibels relative to full scale: a peak of 23197 gives about -3, and the limits admit
        // peaks from about 16400 to 29200. A silent file gives minus infinity and fails the lower
        // limit.
        const double db = 20 * std::log10(w->peak() / 32767.0);
        EXPECT_GT(db, -6.0);
        EXPECT_LT(db, -1.0);
    }
}

TEST(SoundCues, OneShotsStartAndEndSilent) {
    for (const Cue& c : cues()) {
        // The music loops instead of ending, so SplashMusic checks its ends.
        if (c.name == "sample.wav") continue;
        SCOPED_TRACE(c.name);
        const auto w = open(c.name);
        ASSERT_TRUE(w.has_value());
        ASSERT_FALSE(w->samples.empty());
        // In a stereo file the samples alternate, so front belongs to the first channel and back
        // to the last.
        EXPECT_LE(std::abs(int(w->samples.front())), 64);
        EXPECT_LE(std::abs(int(w->samples.back())), 64);
    }
}

TEST(SoundCues, PadTonesDifferFromEachOther) {
    std::vector<WavFile> tones;
    for (int i = 0; i < 4; ++i) {
        auto w = open(std::to_string(i) + "c.wav");
        ASSERT_TRUE(w.has_value());
        tones.push_back(*w);
    }
    // Starting b at a + 1 compares each of the 6 pairs once and no tone with itself.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_NE(tones[a].samples, tones[b].samples) << a << " and " << b;
}

TEST(SplashMusic, LoopsWithoutAStep) {
    const auto w = open("sample.wav");
    ASSERT_TRUE(w.has_value());
    ASSERT_GE(w->samples.size(), 2u);
    const int channels = w->channels;
    int largestStep = 0;
    // The previous sample of the same channel lies channels places back, so the first frame has
    // none and is skipped. In stereo, sample 2 is compared with sample 0.
    for (std::size_t i = channels; i < w->samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(w->samples[i] - w->samples[i - channels]));
    for (int ch = 0; ch < channels; ++ch) {
        // The last frame starts at size - channels: with 10 stereo samples, the channels end at
        // indexes 8 and 9.
        const int first = w->samples[ch], last = w->samples[w->samples.size() - channels + ch];
        // When looping, the last sample is followed by the first, so this difference is a step
        // like those measured above.
        EXPECT_LE(std::abs(last - first), largestStep) << "the loop point jumps more than any step inside";
        // A fixed cap as well, since a loud passage can make largestStep big.
        EXPECT_LE(std::abs(last - first), 1500);
        EXPECT_LE(std::abs(first), 1500) << "the music starts without a click";
    }
}

} // namespace
