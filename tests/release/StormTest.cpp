// An input storm on the real program: over a minute of random clicks, drags and key presses
// through XTEST; then Escape still ends it cleanly, and its resident memory stayed flat once the
// first uses of everything (the warm-up) were behind it. A slow machine sends its inputs more
// slowly: the storm then goes on until it has sent its share of each kind, up to a limit, and
// what it must have sent follows the events it had time for.
#include "LaunchedGame.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <random>
#include <sys/wait.h>

namespace release {
namespace {

using namespace std::chrono_literals;

constexpr int ScreenW = 1024, ScreenH = 768; // px
constexpr e2e::Box Centre{107, 106, 100, 104}; // the centre button: starts a game
constexpr auto WarmUp = 20s;      // first use of panel, animations and queues; memory settles
constexpr auto StormLength = 70s; // warm-up included; longer until the counts below are sent
constexpr auto StormLimit = 100s; // the longest storm, for a machine that sends slowly
constexpr auto GameEvery = 8s;    // a new game blocks the program for seconds: not more often
constexpr long AllowedGrowth = 5 * 1024; // KiB

// What the storm goes on for, until StormLimit.
constexpr int MinEvents = 2000;
constexpr int MinGames = 5;
constexpr int MinKnobDrags = 50;
// What a storm cut short by StormLimit must still have sent: games and knob drags follow the
// events it had time for (a game about every 600 events, a knob drag every 20 on average).
constexpr int FloorEvents = 1000;
constexpr int EventsPerGame = 600;
constexpr int EventsPerKnobDrag = 40;

class Storm {
public:
    explicit Storm(LaunchedGame& game) : g_(game), x_(game.x) {}

    void run() {
        const auto begun = Clock::now();
        auto nextRss = Clock::now();
        auto over = [&] {
            const auto t = Clock::now();
            if (t >= begun + StormLimit) return true;
            return t >= begun + StormLength && events >= MinEvents && games >= MinGames && knobDrags >= MinKnobDrags;
        };
        while (!over() && g_.game.running()) {
            if (!x_.exists(g_.window) || window().width != 320) {
                windowLost = true;
                break;
            }
            keepOnScreen();
            const int pick = percent_(rng_);
            if (pick < 50) click();
            else if (pick < 60) dragAcross();
            else if (pick < 65) knobDrag(randomSpot());
            else key();
            ++events;
            std::this_thread::sleep_for(std::chrono::milliseconds(gap_(rng_)));
            if (Clock::now() >= nextRss) {
                rss.push_back(g_.residentKiB());
                nextRss += 1s;
                if (warm < 0 && Clock::now() >= begun + WarmUp) warm = rss.back();
            }
        }
        seconds = std::chrono::duration<double>(Clock::now() - begun).count();
        x_.moveTo(ScreenW / 2, ScreenH / 2);
    }

    double seconds = 0; // s, the storm's length
    int events = 0;
    bool windowLost = false;
    int games = 0;
    int knobDrags = 0;
    std::vector<long> rss; // KiB, once a second
    long warm = -1;        // KiB, at the end of the warm-up

private:
    e2e::Box window() const { return g_.where(); }

    bool mayStartGame() {
        if (Clock::now() < nextGame_) return false;
        nextGame_ = Clock::now() + GameEvery;
        ++games;
        return true;
    }

    // A point in the window (or, now and then, anywhere on the screen), never on OFF, and on the
    // centre button only when a game may start.
    std::pair<int, int> randomSpot() {
        const e2e::Box w = window();
        auto any = [&](int n) { return std::uniform_int_distribution<int>(0, std::max(1, n) - 1)(rng_); };
        for (;;) {
            const bool inWindow = percent_(rng_) >= 8 && w.width > 0 && w.height > 0;
            const int sx = inWindow ? w.x + any(w.width) : any(ScreenW);
            const int sy = inWindow ? w.y + any(w.height) : any(ScreenH);
            const int px = sx - w.x, py = sy - w.y;
            if (OffButton.contains(px, py)) continue;
            if (Centre.contains(px, py) && !mayStartGame()) continue;
            return {sx, sy};
        }
    }

    void click() {
        const auto [px, py] = randomSpot();
        const int b = percent_(rng_) < 85 ? 1 : (percent_(rng_) < 50 ? 3 : 2);
        x_.click(px, py, b);
    }

    void dragAcross() {
        auto [px, py] = randomSpot();
        const auto [tx, ty] = randomSpot();
        x_.moveTo(px, py);
        x_.button(1, true);
        for (int s = 1; s <= 4; ++s) {
            std::this_thread::sleep_for(5ms);
            x_.moveTo(px + (tx - px) * s / 4, py + (ty - py) * s / 4);
        }
        x_.button(1, false);
    }

    // Left drag on a knob towards a window position that keeps the whole window on the screen.
    void knobDrag(std::pair<int, int> target) {
        const e2e::Box w = window();
        const e2e::Box& k = Knobs[static_cast<std::size_t>(percent_(rng_) % 6)];
        const int kx = w.x + LaunchedGame::centreX(k), ky = w.y + LaunchedGame::centreY(k);
        if (kx < 0 || ky < 0 || kx >= ScreenW || ky >= ScreenH) return;
        const int nx = std::clamp(target.first - 160, 0, ScreenW - 320), ny = std::clamp(target.second - 211, 0, ScreenH - 423);
        x_.moveTo(kx, ky);
        x_.button(1, true);
        for (int s = 1; s <= 6; ++s) {
            std::this_thread::sleep_for(12ms);
            x_.moveTo(kx + (nx - w.x) * s / 6, ky + (ny - w.y) * s / 6);
        }
        std::this_thread::sleep_for(20ms);
        x_.button(1, false);
        ++knobDrags;
    }

    // A drag that lands while the program is busy may carry the window off: bring it back.
    void keepOnScreen() {
        const e2e::Box w = window();
        if (w.x >= 0 && w.y >= 0 && w.x + 320 <= ScreenW && w.y + 423 <= ScreenH) return;
        for (int tries = 0; tries < 6; ++tries) {
            knobDrag({ScreenW / 2, ScreenH / 2});
            const bool back = e2e::XSession::waitUntil([&] {
                const e2e::Box b = window();
                return b.x >= 0 && b.y >= 0 && b.x + 320 <= ScreenW && b.y + 423 <= ScreenH;
            }, 3s);
            if (back) return;
        }
    }

    void key() {
        static constexpr unsigned long keys[] = {XK_Up, XK_Right, XK_Down, XK_Left, XK_Up, XK_Right, XK_Down, XK_Left,
                                                 XK_F1, XK_F4, XK_Return, XK_a, XK_Tab, XK_F2, XK_space};
        unsigned long k = keys[static_cast<std::size_t>(percent_(rng_)) % std::size(keys)];
        if (k == XK_space && !mayStartGame()) k = XK_Down;
        const int repeats = percent_(rng_) < 10 ? 3 : 1;
        for (int r = 0; r < repeats; ++r) x_.key(k, true);
        x_.key(k, false);
    }

    LaunchedGame& g_;
    e2e::XSession& x_;
    std::mt19937 rng_{20261227u};
    std::uniform_int_distribution<int> percent_{0, 99};
    std::uniform_int_distribution<int> gap_{1, 10}; // ms between events
    Clock::time_point nextGame_ = Clock::now();
};

TEST(Storm, ThousandsOfRandomInputsLeaveItAnsweringEscapeWithFlatMemory) {
    e2e::XSession x({ScreenW, ScreenH, {}});
    // A small quarantine, so that freed memory shows as freed in the resident size.
    LaunchedGame g(x, {MELODRIX_PROGRAM}, {{"ASAN_OPTIONS", "quarantine_size_mb=1:detect_leaks=1"}});
    const long first = g.residentKiB();
    ASSERT_GT(first, 0);

    Storm storm(g);
    storm.run();
    ASSERT_TRUE(g.game.running()) << "ended during the storm:\n" << g.said();
    ASSERT_FALSE(storm.windowLost) << "the game window went during the storm:\n" << g.said();
    auto expectSent = [&](const char* figure, int got, int wanted) {
        EXPECT_GE(got, wanted) << figure << ": expected at least " << wanted << ", got " << got << ", " << wanted - got
                               << " short, in " << std::fixed << std::setprecision(1) << storm.seconds << " s of storm ("
                               << got / storm.seconds << " a second)";
    };
    expectSent("events", storm.events, FloorEvents);
    expectSent("games started", storm.games, std::min(MinGames, storm.events / EventsPerGame));
    expectSent("knob drags", storm.knobDrags, std::min(MinKnobDrags, storm.events / EventsPerKnobDrag));

    std::this_thread::sleep_for(2s); // what waits behind a turn or an animation
    const long last = g.residentKiB();
    std::string trace;
    for (long kib : storm.rss) trace += std::to_string(kib / 1024) + " ";
    ASSERT_GT(storm.warm, 0);
    EXPECT_LE(last, storm.warm + AllowedGrowth) << "resident KiB after start-up " << first << ", after the warm-up "
                                                << storm.warm << ", at the end " << last << "; MiB each second: " << trace;

    const Clock::time_point escape = Clock::now();
    const std::optional<int> status = g.powerOff(LaunchedGame::Off::Escape, 60s);
    ASSERT_TRUE(status) << "no end within 60 s of Escape:\n" << g.said();
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << ":\n" << g.said();
    EXPECT_EQ(WEXITSTATUS(*status), 0) << g.said();
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - escape).count(), 20) << "seconds from Escape to the end";
    RecordProperty("stormSeconds", std::to_string(storm.seconds));
    RecordProperty("events", storm.events);
    RecordProperty("games", storm.games);
    RecordProperty("knobDrags", storm.knobDrags);
    RecordProperty("residentKiBFirst", static_cast<int>(first));
    RecordProperty("residentKiBWarm", static_cast<int>(storm.warm));
    RecordProperty("residentKiBLast", static_cast<int>(last));
    RecordProperty("rssMiB", trace);
}

} // namespace
} // namespace release
