// The light shows, frame by frame.
#include "GameFixture.h"

#include <ostream>
#include <stdexcept>

using namespace gametest;

namespace {

// The tests compare whole lists of paints, so an extra, missing or late repaint fails them as
// surely as a wrong light.
class AnimationsTest : public GameFixture {
protected:
    struct Seen {
        std::uint64_t after; // ms from the show's start
        unsigned lit;
        bool operator==(const Seen&) const = default;
        // gtest calls this when a comparison fails. The stream is put back to decimal, or the
        // times printed after the first entry would come out in hex.
        friend void PrintTo(const Seen& s, std::ostream* os) { *os << "{" << s.after << " ms, lit 0x" << std::hex << s.lit << std::dec << "}"; }
    };
    template <typename Show>
    std::vector<Seen> watch(Show show) {
        // The index is taken before the show starts, so paints from the test's own setup stay out
        // of the result. The start time is kept in a member because the tests use it afterwards to
        // measure the whole show.
        const std::size_t first = frames.size();
        start = now();
        show();
        std::vector<Seen> out;
        for (const Frame& f : framesFrom(first)) out.push_back({f.at - start, f.lit});
        return out;
    }
    std::uint64_t start = 0;
};


TEST_F(AnimationsTest, TheWinShowRunsOneLightFourTimesAroundThePads) {
    frm.Image1.show();
    frm.pic1[2]->show(); // a pressed look that the show must leave alone
    const unsigned kept = Frame::centre | (1u << 2);
    const auto seen = watch([&] { frm.WinAnimation(); });
    std::vector<Seen> expected;
    for (unsigned i = 0; i < 16; ++i) {
        // Step 5, for example, lights pic1[5] (4 + 5 % 4) at 1000 ms and darkens it at 1100 ms,
        // while the centre and pic1[2] stay lit in both paints.
        expected.push_back({200u * i, kept | (1u << (4 + i % 4))});
        expected.push_back({200u * i + 100, kept});
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(now() - start, 3200u);
    EXPECT_EQ(frm.Busy, -1);
    EXPECT_TRUE(frm.Image1.visible());
    EXPECT_TRUE(frm.pic1[2]->visible());
}

TEST_F(AnimationsTest, TheWinShowGoesOnAfterAFailingStep) {
    int paints = 0;
    frm.form.onPainted = [&](const platform::Form&) {
        // Paints 1, 4, 7 and so on to 31 throw. As each step paints twice, the failures fall in
        // turn on a lighting and a darkening repaint. Replacing the hook also stops the fixture's
        // timeline, so the test counts paints itself.
        if (++paints % 3 == 1) throw std::runtime_error("paint failed");
    };
    const std::size_t firstSleep = clock.sleeps().size();
    EXPECT_NO_THROW(frm.WinAnimation());
    EXPECT_EQ(paints, 32) << "every repaint was tried";
    EXPECT_EQ(sleptSince(firstSleep), 3200);
    for (std::size_t k = 4; k < 8; ++k) EXPECT_FALSE(frm.pic1[k]->visible());
    EXPECT_EQ(frm.Busy, -1);
}

TEST_F(AnimationsTest, TheFailShowHasNoGuard) {
    // Unlike in the win show, the first failing repaint ends this one and the exception reaches
    // the caller.
    frm.form.onPainted = [](const platform::Form&) { throw std::runtime_error("paint failed"); };
    EXPECT_THROW(frm.FailAnimation(), std::runtime_error);
}

TEST_F(AnimationsTest, TheFinaleAlternatesThePadsAndTheCentreTenTimes) {
    const auto seen = watch([&] { frm.FinalCelebration(); });
    std::vector<Seen> expected;
    for (unsigned i = 0; i < 10; ++i) {
        expected.push_back({500u * i + 250, Frame::played});
        expected.push_back({500u * i + 500, Frame::centre});
    }
    EXPECT_EQ(seen, expected) << "250 ms without change first; pads and centre never lit together";
    EXPECT_EQ(now() - start, 5000u);
    EXPECT_FALSE(frm.Image1.visible()) << "hidden without a repaint";
    EXPECT_EQ(frm.Busy, -1);
    // The last recorded paint still has the centre lit, because hiding it forced no repaint.
    // Handling one event brings the paint that shows it dark.
    toolkit.dispatch(platform::Event{}); // back in the message loop
    EXPECT_EQ(frames.back().lit, 0u);
}

TEST_F(AnimationsTest, TheFailShowKeepsTheCentreLitThroughTheRedFlashes) {
    frm.pic1[6]->show(); // a played look left over
    const auto seen = watch([&] { frm.FailAnimation(); });
    const unsigned red = Frame::pressed, pale = Frame::played, centre = Frame::centre;
    // The leftover pic1[6] is not seen alone, since the first paint already has all four pale
    // pads. The show paints every 250 ms and, after the dark paint at 2500, waits another 250 ms
    // without painting, which gives the 2750 below.
    const std::vector<Seen> expected{
        {0, pale},           {250, pale | centre}, {500, red | centre},  {750, centre},
        {1000, red | centre}, {1250, centre},       {1500, red | centre}, {1750, centre},
        {2000, red | centre}, {2250, centre},       {2500, 0},
    };
    EXPECT_EQ(seen, expected) << "pale turns red in one repaint, never dark between";
    EXPECT_EQ(now() - start, 2750u);
    EXPECT_EQ(frm.Busy, -1);
    for (platform::Control* p : frm.pic1) EXPECT_FALSE(p->visible());
    EXPECT_FALSE(frm.Image1.visible());
}

} // namespace
