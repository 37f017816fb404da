// Searches disc, knob and panel-corner parameters so that the outline has the
// figures the window code expects: 96,350 inside pixels, 496 runs (330 rows
// with one run, 5 with two, 52 with three), columns 1 to 314, rows 28 to 419
// and the widest rows 158 to 164. Prints the best set and its figures; the
// chosen set is kept in MaskShape::chosen().
#include "MaskShape.h"
#include "MaskStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

namespace {

using gen::Circle;
using gen::MaskShape;

constexpr int kWidth = 320, kHeight = 424;
constexpr int kInside = 96350, kThree = 52, kTwo = 5;
constexpr int kWindow = 40;    // rows scanned around a knob's nominal row
constexpr int kMaxExtra = 1600; // px a knob pair adds at most

struct Nominal { double x, y; };
// Moveit order: upper right, upper left, left, lower left, lower right, right.
constexpr Nominal kNominal[6] = {{256, 53}, {61, 53}, {14, 162}, {61, 266}, {255, 266}, {302, 162}};
// Knob pairs that share rows: (left member, right member).
constexpr int kPairs[3][2] = {{1, 0}, {2, 5}, {3, 4}};

// What a knob does to one row: None adds no run and leaves the disc's run as it is, Apart adds a
// run of its own, Joined lengthens the disc's run.
enum class RowState : unsigned char { None, Apart, Joined };

// l > r marks a row without disc pixels.
struct Span { int l = 1, r = 0; };

struct Candidate {
    Circle c;
    int extra = 0;    // px outside the disc
    double score = 0; // distance from the nominal knob
    int base = 0;     // first row of the window
    RowState state[kWindow]{};
    int left[kWindow]{};  // first column of the knob's run
    int right[kWindow]{}; // last column of the knob's run
};

// Classifies the knob row by row against the disc's run and counts the pixels it adds. Returns
// false when the knob leaves its permitted area or joins the disc in no row. out must be fresh,
// because extra is counted up from its present value.
bool evaluate(const Circle& disc, const std::vector<Span>& spans, const Circle& k, int base, Candidate& out) {
    out.c = k;
    out.base = base;
    bool joined = false;
    for (int i = 0; i < kWindow; ++i) {
        const int y = base + i;
        int l = kWidth, r = -1;
        for (int x = std::max(0, int(k.cx) - 16); x <= std::min(kWidth - 1, int(k.cx) + 16); ++x)
            if (k.contains(x, y)) {
                l = std::min(l, x); r = std::max(r, x);
                if (!disc.contains(x, y)) ++out.extra;
            }
        out.left[i] = l; out.right[i] = r;
        if (r < 0) { out.state[i] = RowState::None; continue; }
        // Pixels in the first or last window row could mean that the knob goes on outside the
        // window, so such a knob is refused along with one beyond the outline's limits.
        if (i == 0 || i == kWindow - 1 || l < 1 || r > 314 || y < 28 || y > 289) return false;
        const Span d = spans[y];
        // One free column is needed for a separate run: with d.l = 50, a knob ending at 48 is
        // Apart, while one ending at 49 touches the disc and is Joined.
        if (l >= d.l && r <= d.r) out.state[i] = RowState::None;
        else if (r < d.l - 1 || l > d.r + 1) out.state[i] = RowState::Apart;
        else { out.state[i] = RowState::Joined; joined = true; }
    }
    return joined;
}

// Squared radii at which a circle around (cx, cy) gains pixels, between lo² and hi².
std::vector<double> thresholds(double cx, double cy, double lo, double hi) {
    // Between two neighbouring distances the circle holds the same pixels, so one value from each
    // gap stands for the whole gap: around a whole-number centre, 169.5 takes in pixels at 169 but
    // not those at 170. The centres used here are multiples of a half, so the squares are exact
    // and the set merges equal ones.
    std::set<double> d2;
    const int reach = int(hi) + 2;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const double fx = std::floor(cx) + dx - cx, fy = std::floor(cy) + dy - cy;
            const double v = fx * fx + fy * fy;
            if (v >= lo * lo && v <= hi * hi) d2.insert(v);
        }
    std::vector<double> mids;
    std::vector<double> v(d2.begin(), d2.end());
    for (std::size_t t = 0; t + 1 < v.size(); ++t) mids.push_back((v[t] + v[t + 1]) / 2);
    return mids;
}

std::vector<Candidate> candidates(const Circle& disc, const std::vector<Span>& spans, int knob) {
    std::vector<Candidate> out;
    const Nominal n = kNominal[knob];
    const int base = int(n.y) - kWindow / 2;
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j) {
            const double cx = n.x + 0.5 * i, cy = n.y + 0.5 * j;
            for (double r2 : thresholds(cx, cy, 12.4, 13.6)) {
                Candidate c;
                if (!evaluate(disc, spans, {cx, cy, r2}, base, c)) continue;
                // The radius weighs four times as much as a shift: at 255.5, 53 with r2 182.75,
                // the upper right knob scores 0.5 + 0 + 4 * 0.5185 = 2.574.
                c.score = std::abs(cx - n.x) + std::abs(cy - n.y) + 4 * std::abs(std::sqrt(r2) - 13);
                out.push_back(std::move(c));
            }
        }
    return out;
}

// Best pick per (three-run rows, two-run rows, extra px).
struct Pick { double score = 1e9; int a = -1, b = -1; };
struct Table {
    std::vector<Pick> cells = std::vector<Pick>((kThree + 1) * (kTwo + 1) * kMaxExtra);
    // Cells lie flat, so three = 2, two = 1, extra = 5 is cell (2 * 6 + 1) * 1600 + 5 = 20805. The
    // indexes are not checked here; callers must keep them in range, or another cell would be hit.
    Pick& at(int three, int two, int extra) { return cells[(three * (kTwo + 1) + two) * kMaxExtra + extra]; }
};

// Joins candidates of two knobs that share rows and keeps the lowest-scoring pair for each set of
// figures, so the later search handles cells rather than pairs. Both lists must use the same base
// row, which holds because the knobs in each kPairs entry have equal nominal y.
Table pairTable(const std::vector<Candidate>& A, const std::vector<Candidate>& B, bool side) {
    Table t;
    for (std::size_t a = 0; a < A.size(); ++a)
        for (std::size_t b = 0; b < B.size(); ++b) {
            int three = 0, two = 0;
            bool ok = true;
            for (int i = 0; i < kWindow && ok; ++i) {
                // The disc's run lies between the two knobs, so two Apart knobs make three runs in
                // the row and one makes two.
                const bool sa = A[a].state[i] == RowState::Apart, sb = B[b].state[i] == RowState::Apart;
                three += sa && sb;
                two += sa != sb;
                if (side) {
                    const int y = A[a].base + i;
                    const bool widest = A[a].state[i] == RowState::Joined && A[a].left[i] == 1 &&
                                        B[b].state[i] == RowState::Joined && B[b].right[i] == 314;
                    ok = widest == (y >= 158 && y <= 164);
                }
            }
            const int extra = A[a].extra + B[b].extra;
            if (!ok || three > kThree || two > kTwo || extra >= kMaxExtra) continue;
            Pick& p = t.at(three, two, extra);
            const double score = A[a].score + B[b].score;
            if (score < p.score) p = {score, int(a), int(b)};
        }
    return t;
}

struct Result { double score = 1e9; MaskShape shape; };

// Finds the lowest-scoring shape for one disc. It tabulates each knob pair, then combines the
// upper and side tables and works out which cell of the lower table must supply the rest, which
// saves another nested loop over cells.
void searchWithDisc(const Circle& disc, double discScore, Result& best) {
    std::vector<Span> spans(kHeight);
    int discPixels = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (disc.contains(x, y)) {
                ++discPixels;
                if (spans[y].l > spans[y].r) spans[y].l = x;
                spans[y].r = x;
            }
    std::vector<std::vector<Candidate>> cand(6);
    for (int k = 0; k < 6; ++k) cand[k] = candidates(disc, spans, k);
    Table tables[3];
    for (int p = 0; p < 3; ++p) tables[p] = pairTable(cand[kPairs[p][0]], cand[kPairs[p][1]], p == 1);

    struct Corner { double score; gen::RoundRect rect; int pixels; };
    std::vector<Corner> corners;
    for (int q = 0; q <= 16; ++q) {
        const gen::RoundRect p{4, 295, 314, 419, 6.0 + 0.25 * q};
        int n = 0;
        for (int y = 290; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += p.contains(x, y);
        corners.push_back({std::abs(p.radius - 8), p, n});
    }
    std::vector<int> live[3];
    for (int p = 0; p < 3; ++p)
        for (std::size_t i = 0; i < tables[p].cells.size(); ++i)
            if (tables[p].cells[i].a >= 0) live[p].push_back(int(i));
    auto decode = [](int i, int& three, int& two, int& extra) {
        extra = i % kMaxExtra; i /= kMaxExtra; two = i % (kTwo + 1); three = i / (kTwo + 1);
    };
    for (int iu : live[0])
        for (int is : live[1]) {
            int tu, wu, eu, ts, ws, es;
            decode(iu, tu, wu, eu);
            decode(is, ts, ws, es);
            // The lower pair has to fill up the row totals: 20 three-run rows above and 10 at the
            // sides leave 52 - 30 = 22.
            const int tl = kThree - tu - ts, wl = kTwo - wu - ws;
            if (tl < 0 || wl < 0) continue;
            const Pick& pu = tables[0].cells[iu];
            const Pick& ps = tables[1].cells[is];
            for (const Corner& c : corners) {
                // Disc and knobs end by row 289 and the panel starts at row 295, so their pixels
                // add up without overlap and the lower pair must supply exactly what is missing
                // from kInside.
                const int el = kInside - discPixels - c.pixels - eu - es;
                if (el < 0 || el >= kMaxExtra) continue;
                const Pick& pl = tables[2].at(tl, wl, el);
                if (pl.a < 0) continue;
                const double score = discScore + pu.score + ps.score + pl.score + c.score;
                if (score >= best.score) continue;
                best.score = score;
                best.shape.disc = disc;
                const Pick* picks[3] = {&pu, &ps, &pl};
                for (int p = 0; p < 3; ++p) {
                    best.shape.knobs[kPairs[p][0]] = cand[kPairs[p][0]][picks[p]->a].c;
                    best.shape.knobs[kPairs[p][1]] = cand[kPairs[p][1]][picks[p]->b].c;
                }
                best.shape.panel = c.rect;
            }
        }
}

} // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    Result best;
    // Disc radii that keep rows 28 to 289 and columns 27 to 288.
    for (double r2 : thresholds(157.5, 158.5, 131.0, 131.49)) {
        const double discScore = 2 * std::abs(std::sqrt(r2) - 131);
        // The other score terms are never negative, so a disc that alone scores this much cannot
        // improve the result.
        if (discScore >= best.score) continue;
        searchWithDisc({157.5, 158.5, r2}, discScore, best);
        std::printf("disc r2 %.2f: best so far %.3f\n", r2, best.score);
    }
    if (best.score > 1e8) { std::printf("no parameter set found\n"); return 1; }
    const MaskShape& s0 = best.shape;
    std::printf("score %.3f\ndisc centre %.1f, %.1f  r2 %.2f (r %.3f)\n", best.score, s0.disc.cx, s0.disc.cy,
                s0.disc.r2, std::sqrt(s0.disc.r2));
    for (int k = 0; k < 6; ++k)
        std::printf("knob %d: centre %.1f, %.1f  r2 %.3f (r %.3f)\n", k, s0.knobs[k].cx, s0.knobs[k].cy,
                    s0.knobs[k].r2, std::sqrt(s0.knobs[k].r2));
    std::printf("panel corner radius %.2f\n", s0.panel.radius);

    std::vector<std::uint8_t> px(kWidth * kHeight);
    // MaskStats takes the top-left pixel as the background. Pixel 0, 0 lies outside the shape and
    // gets 0, so 7 stands for inside merely by being different.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) px[y * kWidth + x] = s0.inside(x, y) ? 7 : 0;
    const gen::MaskStats s = gen::MaskStats::of(px, kWidth, kHeight);
    std::printf("inside %d, runs %d, rows 0/1/2/3 runs: %d %d %d %d, cols %d-%d, rows %d-%d, widest %d-%d (%zu)\n",
                s.inside, s.runs, s.rowsWithRuns[0], s.rowsWithRuns[1], s.rowsWithRuns[2], s.rowsWithRuns[3],
                s.minCol, s.maxCol, s.minRow, s.maxRow, s.widestRows.empty() ? -1 : s.widestRows.front(),
                s.widestRows.empty() ? -1 : s.widestRows.back(), s.widestRows.size());
    const MaskShape kept = MaskShape::chosen();
    // Exact comparison works because the centres are multiples of a half and the midpoints of
    // their squared distances multiples of an eighth, which a double holds exactly.
    bool same = kept.disc.r2 == s0.disc.r2 && kept.panel.radius == s0.panel.radius;
    for (int k = 0; k < 6; ++k)
        same = same && kept.knobs[k].cx == s0.knobs[k].cx && kept.knobs[k].cy == s0.knobs[k].cy &&
               kept.knobs[k].r2 == s0.knobs[k].r2;
    std::printf(same ? "MaskShape::chosen() holds this set\n" : "MaskShape::chosen() differs: update it\n");
    return same ? 0 : 1;
}
