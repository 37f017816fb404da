// The gauge and the level display.
#include "GameFixture.h"

#include <cmath>
#include <ostream>

using namespace gametest;

namespace {

class ProgressTest : public GameFixture {
protected:
    // Rows of the gauge's column that show the bar in the last painted frame.
    std::vector<int> barRows() const {
        std::vector<int> rows;
        const platform::Image& f = frm.form.frame();
        // The scan starts at row 300 and samples a single column. Each matching row is listed, so
        // a gap or a stray row shows up in the result, and the mask drops the alpha byte before
        // the colour is compared.
        for (int y = 300; y < f.height; ++y)
            if ((f.at(296, y) & 0xFFFFFFu) == barColour) rows.push_back(y);
        return rows;
    }
    static std::vector<int> span(int from, int to) { // from .. to - 1
        std::vector<int> v;
        for (int y = from; y < to; ++y) v.push_back(y);
        return v;
    }
};

struct GaugeCase {
    std::int16_t total;
    std::int16_t reached;
    float height; // px
    float top;    // px
};

// GoogleTest finds this by argument lookup and prints a failing case as "3 of 5" instead of
// dumping its bytes.
void PrintTo(const GaugeCase& c, std::ostream* os) { *os << c.reached << " of " << c.total; }

class GaugeTableTest : public ProgressTest, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugeTableTest, TheBarShowsReachedOfTotalOnTheFramesBottomEdge) {
    const GaugeCase c = GetParam();
    openPanel();
    const std::uint64_t paints = frm.form.paints();
    frm.ShowProgress(c.reached, c.total);
    EXPECT_EQ(frm.form.paints(), paints + 1) << "one forced repaint";
    EXPECT_FLOAT_EQ(frm.imgBarra.height(), c.height);
    EXPECT_FLOAT_EQ(frm.imgBarra.top(), c.top);
    const platform::Rect r = frm.imgBarra.drawnRect();
    // The bottom edge is exclusive: 401 means the last painted row is 400. With nothing reached
    // the rectangle must be empty, which the comparison with its own y checks.
    EXPECT_EQ(r.y + r.height, c.reached == 0 ? r.y : 401);
    // The fractional top is rounded to a row: 384.6 gives 385, so 1 of 5 covers rows 385 to 400.
    EXPECT_EQ(r.y, static_cast<int>(std::lround(c.top)));
    EXPECT_EQ(barRows(), span(r.y, r.y + r.height)) << "the bar's pixels end at row 400";
}

// The height is 82 * reached / total and the top is 401 minus that: 3 of 10 gives 24.6 and 376.4.
INSTANTIATE_TEST_SUITE_P(
    Levels, GaugeTableTest,
    ::testing::Values(GaugeCase{5, 0, 0, 401}, GaugeCase{5, 1, 16.4f, 384.6f}, GaugeCase{5, 2, 32.8f, 368.2f},
                      GaugeCase{5, 3, 49.2f, 351.8f}, GaugeCase{5, 4, 65.6f, 335.4f}, GaugeCase{5, 5, 82, 319},
                      GaugeCase{2, 0, 0, 401}, GaugeCase{2, 1, 41, 360}, GaugeCase{2, 2, 82, 319},
                      GaugeCase{50, 1, 1.64f, 399.36f}, GaugeCase{50, 49, 80.36f, 320.64f},
                      GaugeCase{10, 3, 24.6f, 376.4f}, GaugeCase{20, 1, 4.1f, 396.9f}));

TEST_F(ProgressTest, EveryLevelKeepsTheBottomEdgeAt401) {
    // Totals run from 5 to 50 in fives and from 2 to 20 in twos, ten levels each.
    for (std::int16_t step : {std::int16_t{5}, std::int16_t{2}})
        for (std::int16_t n = 1; n <= 10; ++n) {
            const auto total = static_cast<std::int16_t>(step * n);
            float last = -1;
            for (std::int16_t reached = 1; reached <= total; ++reached) {
                frm.ShowProgress(reached, total);
                const platform::Rect r = frm.imgBarra.drawnRect();
                ASSERT_EQ(r.y + r.height, 401) << reached << " of " << total;
                ASSERT_GT(frm.imgBarra.height(), last) << "each turn adds to the bar";
                last = frm.imgBarra.height();
            }
            EXPECT_FLOAT_EQ(last, 82.0f);
        }
}

TEST_F(ProgressTest, TheSameValuesRepaintAgain) {
    frm.ShowProgress(2, 5);
    const std::uint64_t paints = frm.form.paints();
    frm.ShowProgress(2, 5);
    EXPECT_EQ(frm.form.paints(), paints + 1);
}

TEST_F(ProgressTest, LoadLeavesAOnePixelSliverThatTheFirstGameEmpties) {
    EXPECT_FLOAT_EQ(frm.imgBarra.height(), 1.0f);
    EXPECT_FLOAT_EQ(frm.imgBarra.top(), 400.0f);
    openPanel();
    frm.form.refresh();
    EXPECT_EQ(barRows(), std::vector<int>{400});
    startGame();
    frm.form.refresh();
    EXPECT_EQ(barRows(), span(385, 401)) << "1/5 after the first turn";
}

TEST_F(ProgressTest, TheGaugeMovesWhileThePanelIsClosed) {
    startGame();
    answerTurn();
    EXPECT_FLOAT_EQ(frm.imgBarra.height(), 32.8f);
    // At 293 px the form ends above row 300, where barRows begins, so the pixels can only be
    // checked after openPanel.
    EXPECT_EQ(frm.form.height(), 293);
    openPanel();
    // Two of five: 401 - 32.8 = 368.2, drawn from row 368.
    EXPECT_EQ(barRows(), span(368, 401)) << "opening shows the last value set";
}

struct LevelCase {
    std::int16_t target;
    std::int16_t step;
    int shown;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.target << " / " << c.step; }

class LevelRuleTest : public ProgressTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelRuleTest, TheLevelBallIsTargetOverStepRoundedHalfToEven) {
    const LevelCase c = GetParam();
    // Both fields are set by hand, so ShowLevel is tested without a game and also with pairs that
    // do not divide evenly, such as 7 over 2.
    frm.Target = c.target;
    frm.LevelStep = c.step;
    frm.ShowLevel();
    EXPECT_EQ(levelShown(), c.shown);
}

// Only exact halves tell the rounding rules apart: 2.5 gives 2 and 4.5 gives 4, while 3.5 gives 4
// and 7.5 gives 8.
INSTANTIATE_TEST_SUITE_P(Rule, LevelRuleTest,
                         ::testing::Values(LevelCase{5, 5, 1}, LevelCase{10, 5, 2}, LevelCase{45, 5, 9}, LevelCase{50, 5, 10},
                                           LevelCase{2, 2, 1}, LevelCase{20, 2, 10}, LevelCase{5, 2, 2},
                                           LevelCase{7, 2, 4}, LevelCase{9, 2, 4}, LevelCase{15, 2, 8}));

} // namespace
