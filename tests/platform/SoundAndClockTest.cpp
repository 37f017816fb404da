/*
 * Checks a clock that moves only when told, a sound player that logs its calls against that clock,
 * and a random source. A cue played to its end moves the clock by its length, so what follows is
 * logged at a later time.
 */
#include "platform/Random.h"
#include "platform/RecordingSoundPlayer.h"
#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace platform;

TEST(VirtualClock, SleepsAdvanceAtOnceAndAreRecorded) {
    VirtualClock c;
    c.sleep(150);
    c.sleep(0);
    c.advanceTo(100); // the past: no change
    c.sleep(850);
    // 150 and 850 add up; had advanceTo(100) set the clock back, this would be 950.
    EXPECT_EQ(c.now(), 1000u);
    EXPECT_EQ(c.sleeps(), (std::vector<int>{150, 0, 850}));
    c.advanceTo(1500);
    EXPECT_EQ(c.now(), 1500u);
    EXPECT_EQ(c.sleeps().size(), 3u) << "idle time is not a pause";
}

TEST(RecordingSoundPlayer, LogsModesAndTimesAndWaitsOnlyForExistingFilesPlayedToTheEnd) {
    VirtualClock c;
    RecordingSoundPlayer p(c);
    p.setLength("0c.wav", 400);
    p.play("0c.wav", SoundMode::ToEnd);       // 400 ms
    p.play("missing.wav", SoundMode::ToEnd);  // at once
    p.play("sample.wav", SoundMode::Loop);
    p.play("0c.wav", SoundMode::Background);  // background never waits
    p.stop();
    ASSERT_EQ(p.cues().size(), 5u);
    // The second cue starts at 400, once the first has run; the later ones add nothing, so the
    // stop is at 400 too.
    EXPECT_EQ(p.cues()[1].at, 400u);
    EXPECT_EQ(p.cues()[2].mode, SoundMode::Loop);
    EXPECT_EQ(p.cues()[4].at, 400u);
    EXPECT_TRUE(p.cues()[4].stop);
    EXPECT_EQ(p.heard(), (std::vector<std::string>{"0c.wav ToEnd", "missing.wav ToEnd", "sample.wav Loop", "0c.wav Background",
                                                  "stop"}));
    EXPECT_EQ(p.heard(3), (std::vector<std::string>{"0c.wav Background", "stop"}));
    // The player's waits move the clock without being listed as sleeps.
    EXPECT_TRUE(c.sleeps().empty());
}

TEST(ClockRandom, ValuesLieInTheHalfOpenUnitIntervalAndCoverAllFourPads) {
    ClockRandom r;
    r.seed(1);
    std::set<int> pads;
    float highest = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = r.next();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        highest = std::max(highest, v);
        // With v below 1 the result is 0 to 3; a v of exactly 1 would give a fifth pad, 4.
        pads.insert(static_cast<int>(std::floor(4.0f * v)));
    }
    EXPECT_EQ(pads, (std::set<int>{0, 1, 2, 3}));
    EXPECT_GT(highest, 0.999f);
    ClockRandom a, b;
    a.seed(7);
    b.seed(8);
    EXPECT_NE(a.next(), b.next());
}
