/*
 * Launches the program on a test's X server, polls the screen until start-up is over, then drives
 * and observes it from outside. The constructor gathers the moments and splash looks and finds the
 * window that later pointing, clicking and grabbing rely on. Pads are read by comparing pixels
 * with a stored unlit look, so litPad must first run while they are dark.
 */
#include "LaunchedGame.h"

#include <X11/keysym.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <thread>

namespace release {

namespace {

using namespace std::chrono_literals;

constexpr e2e::Box StatusBand{8, 196, 221, 26}; // splash px, around the status line

std::uint64_t digest(const std::vector<std::uint32_t>& pixels) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint32_t p : pixels) h = (h ^ p) * 1099511628211ull;
    return h;
}

} // namespace

// Members initialise in declaration order, exec before game, so the clock is read before the
// launch and the 20 s limit includes it.
LaunchedGame::LaunchedGame(e2e::XSession& session, const std::vector<std::string>& argv, e2e::ChildProcess::Env env)
    : x(session), exec(Clock::now()), game(session.launch(argv, std::move(env))) {
    std::optional<e2e::XWindow> splash;
    const auto until = exec + 20s;
    bool done = false;
    while (!done) {
        if (Clock::now() > until) throw std::runtime_error("start-up did not end; the program said:\n" + said());
        if (!game.running()) throw std::runtime_error("the program ended during start-up:\n" + said());
        if (!splash && (splash = e2e::findNamed(x, e2e::SplashName))) splashShown = Clock::now();
        if (!window) {
            if (const auto w = e2e::findNamed(x, e2e::GameName)) {
                window = *w;
                gameShown = Clock::now();
            }
        }
        if (splash && !window && x.viewable(*splash)) { // the game window, once shown, covers it
            const e2e::Box s = x.geometry(*splash);
            const auto at = Clock::now();
            const std::uint64_t look = digest(x.grab({s.x + StatusBand.x, s.y + StatusBand.y, StatusBand.width, StatusBand.height}));
            // The game window may appear between the lookup above and the grab, and its pixels
            // would then pass for a status line; this second lookup drops such a grab.
            const bool covered = e2e::findNamed(x, e2e::GameName).has_value();
            if (!covered && (statusLines.empty() || statusLines.back().second != look)) statusLines.emplace_back(at, look);
        }
        // A splash that was never caught counts as gone, so missing it between two polls does not
        // hold up the end of start-up.
        if (window && x.geometry(window).height == 293 && (!splash || !x.viewable(*splash))) {
            started = Clock::now();
            done = true;
        }
        std::this_thread::sleep_for(2ms);
    }
}

void LaunchedGame::pointAtBareSurface() const {
    const e2e::Box w = where();
    x.moveTo(w.x + centreX(Bare), w.y + centreY(Bare));
}

void LaunchedGame::tapKey(unsigned long keysym) const {
    pointAtBareSurface();
    x.tap(keysym);
}

std::vector<std::uint32_t> LaunchedGame::padPatch(int pad) const {
    const e2e::Box w = where(), sq = PadSquares[static_cast<std::size_t>(pad)];
    // For the top pad, centred at 157, 72, this takes x 151 to 162 and y 66 to 77 of the window.
    return x.grab({w.x + centreX(sq) - 6, w.y + centreY(sq) - 6, 12, 12});
}

int LaunchedGame::litPad() {
    if (unlit_[0].empty())
        for (int p = 0; p < 4; ++p) unlit_[static_cast<std::size_t>(p)] = padPatch(p);
    // With several pads lit, the lowest index wins.
    for (int p = 0; p < 4; ++p)
        if (padPatch(p) != unlit_[static_cast<std::size_t>(p)]) return p;
    return -1;
}

std::pair<int, Clock::time_point> LaunchedGame::waitForLitPad(std::chrono::milliseconds timeout) {
    // Takes the unlit looks, if missing, before the clock starts, so those grabs do not use up the
    // timeout.
    litPad();
    const auto until = Clock::now() + timeout;
    while (Clock::now() < until) {
        const int p = litPad();
        if (p >= 0) return {p, Clock::now()};
    }
    return {-1, Clock::now()};
}

std::optional<int> LaunchedGame::powerOff(Off way, std::chrono::milliseconds timeout) {
    if (way == Off::Escape) {
        tapKey(XK_Escape);
    } else {
        const e2e::Box w = where();
        x.click(w.x + centreX(OffButton), w.y + centreY(OffButton));
    }
    return game.wait(timeout);
}

long LaunchedGame::residentKiB() const {
    std::ifstream in("/proc/" + std::to_string(game.pid()) + "/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            in >> kib;
            return kib;
        }
        // Skips the rest of the line, so the next word read is a key again.
        in.ignore(1 << 12, '\n');
    }
    return -1;
}

} // namespace release
