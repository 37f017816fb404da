// Signals at any moment and the display going away, on the real program under Xvfb: SIGTERM,
// SIGINT and SIGHUP end it within 0.5 s with status 0, wherever it waits; a lost X server ends
// it with status 1 and one line.
#include "Cues.h"
#include "LaunchedGame.h"

#include "tests/platform/sdl/WavFile.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace release {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr long StopBound = 500; // ms from the signal to the exit
constexpr unsigned long PadKeys[] = {XK_Up, XK_Right, XK_Down, XK_Left};

// The sanitizers' leak scan at exit is the test build's, not the program's: it is left out where
// the time to the exit is measured (SIGHUP below keeps it and checks the status alone).
const e2e::ChildProcess::Env NoLeakScan{{"LSAN_OPTIONS", "detect_leaks=0"}};

std::string describe(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("killed by ") + sigabbrev_np(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// Sends the signal and waits for the end: the status and the ms it took, or nullopt.
struct Ending {
    std::optional<int> status;
    double ms = 0;
};
Ending signalAndWait(e2e::ChildProcess& p, int sig, std::chrono::milliseconds timeout = 10s) {
    const Clock::time_point sent = Clock::now();
    p.signal(sig);
    Ending e;
    e.status = p.wait(timeout);
    e.ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
    return e;
}

void expectCleanStop(const Ending& e, const std::string& said, double boundMs = StopBound) {
    ASSERT_TRUE(e.status) << "expected an exit within " << boundMs << " ms, got none in 10 s:\n" << said;
    EXPECT_EQ(describe(*e.status), "exit 0") << said;
    EXPECT_LE(e.ms, boundMs) << "ms from the signal to the exit";
}

// A folder of the test's own with the program and its sounds, for a cue changed by a test.
class ProgramFolder {
public:
    ProgramFolder() {
        std::string pattern = (fs::temp_directory_path() / "melodrix-signals-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder");
        dir_ = pattern;
        const fs::path built = fs::path(MELODRIX_PROGRAM).parent_path();
        fs::copy_file(MELODRIX_PROGRAM, dir_ / "melodrix");
        for (const std::string& cue : cueNames())
            if (fs::exists(built / cue)) fs::copy_file(built / cue, dir_ / cue);
    }
    ~ProgramFolder() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string program() const { return (dir_ / "melodrix").string(); }
    fs::path operator/(const std::string& name) const { return dir_ / name; }

private:
    fs::path dir_;
};

// The pads' looks, each against its look at rest, read off the screen.
class PadWatch {
public:
    explicit PadWatch(LaunchedGame& g) : g_(g) {
        for (int p = 0; p < 4; ++p) rest_[static_cast<std::size_t>(p)] = patch(p);
    }
    bool lit(int p) const { return patch(p) != rest_[static_cast<std::size_t>(p)]; }
    int litCount() const {
        int n = 0;
        for (int p = 0; p < 4; ++p) n += lit(p) ? 1 : 0;
        return n;
    }
    int firstLit() const {
        for (int p = 0; p < 4; ++p)
            if (lit(p)) return p;
        return -1;
    }
    // The next `count` tones the game plays, in order; empty when the time ran out.
    std::vector<int> tones(std::size_t count, std::chrono::milliseconds timeout = 10s) const {
        std::vector<int> seen;
        const auto until = Clock::now() + timeout;
        while (seen.size() < count) {
            int p = -1;
            while ((p = firstLit()) < 0)
                if (Clock::now() > until) return {};
            seen.push_back(p);
            while (lit(p))
                if (Clock::now() > until) return {};
        }
        return seen;
    }
    bool waitAllAtRest(std::chrono::milliseconds timeout = 5s) const {
        return e2e::XSession::waitUntil([&] { return litCount() == 0; }, timeout);
    }

private:
    std::vector<std::uint32_t> patch(int p) const {
        const e2e::Box w = g_.where(), sq = PadSquares[static_cast<std::size_t>(p)];
        return g_.x.grab({w.x + LaunchedGame::centreX(sq) - 6, w.y + LaunchedGame::centreY(sq) - 6, 12, 12});
    }
    LaunchedGame& g_;
    std::array<std::vector<std::uint32_t>, 4> rest_;
};

// Answers the turn's pads with the arrow keys; true once the last pressed look has gone.
bool answer(LaunchedGame& g, const PadWatch& pads, const std::vector<int>& turn) {
    for (int p : turn) {
        g.tapKey(PadKeys[p]);
        if (!e2e::XSession::waitUntil([&] { return pads.lit(p); }, 3s)) return false; // the pressed look
        if (!pads.waitAllAtRest()) return false;
    }
    return true;
}

// Once start-up has ended, with the pads read at rest.
struct Started {
    e2e::XSession x;
    LaunchedGame g;
    PadWatch pads;
    explicit Started(const std::string& program, const e2e::ChildProcess::Env& env = NoLeakScan)
        : g(x, {program}, env), pads(settled(g)) {}
    static LaunchedGame& settled(LaunchedGame& g) {
        std::this_thread::sleep_for(300ms); // Load's last look shows once its handler returned
        g.pointAtBareSurface();
        return g;
    }
};

TEST(Signals, SigtermHalfASecondIntoTheSplash) {
    e2e::XSession x;
    e2e::ChildProcess game = x.launch({MELODRIX_PROGRAM}, NoLeakScan);
    ASSERT_TRUE(e2e::waitForNamed(x, e2e::SplashName)) << "no splash:\n" << game.output();
    std::this_thread::sleep_for(500ms);
    const Ending e = signalAndWait(game, SIGTERM);
    expectCleanStop(e, game.output());
}

TEST(Signals, SigtermDuringTheThirdTurnsPlayback) {
    Started s(MELODRIX_PROGRAM);
    s.x.tap(XK_space);
    std::vector<int> played;
    for (std::size_t turn = 1; turn <= 2; ++turn) {
        const std::vector<int> seen = s.pads.tones(turn);
        ASSERT_EQ(seen.size(), turn) << "expected turn " << turn << "'s tones, got " << seen.size() << ":\n" << s.g.said();
        ASSERT_TRUE(answer(s.g, s.pads, seen)) << "the answer of turn " << turn << " did not show";
        played = seen;
    }
    const std::vector<int> first = s.pads.tones(1);
    ASSERT_EQ(first.size(), 1u) << "turn 3 played nothing:\n" << s.g.said();
    EXPECT_EQ(first[0], played[0]) << "expected turn 3 to start as turn 2 did";
    const Ending e = signalAndWait(s.g.game, SIGTERM); // two tones of turn 3 still to come
    expectCleanStop(e, s.g.said());
}

TEST(Signals, SigtermDuringTheFailShow) {
    Started s(MELODRIX_PROGRAM);
    s.x.tap(XK_space);
    const std::vector<int> first = s.pads.tones(1);
    ASSERT_EQ(first.size(), 1u) << "turn 1 played nothing:\n" << s.g.said();
    s.g.tapKey(PadKeys[(first[0] + 1) % 4]); // the wrong pad
    ASSERT_TRUE(e2e::XSession::waitUntil([&] { return s.pads.litCount() == 4; }, 5s)) << "the fail show did not start";
    std::this_thread::sleep_for(300ms);
    const Ending e = signalAndWait(s.g.game, SIGTERM);
    expectCleanStop(e, s.g.said());
}

TEST(Signals, SigtermDuringPowerOffsFarewell) {
    Started s(MELODRIX_PROGRAM);
    s.g.tapKey(XK_Escape);
    ASSERT_TRUE(e2e::waitForNamed(s.x, e2e::SplashName, 5s)) << "the cut-down splash did not show:\n" << s.g.said();
    std::this_thread::sleep_for(300ms);
    const Ending e = signalAndWait(s.g.game, SIGTERM);
    expectCleanStop(e, s.g.said());
}

TEST(Signals, SigtermWhileAFiveSecondCloseSoundPlaysToItsEnd) {
    ProgramFolder folder;
    platform::testing::writeWav(folder / "close.wav", platform::testing::framesFor(5000));
    Started s(folder.program());
    s.g.tapKey(XK_Escape);
    std::this_thread::sleep_for(1000ms);
    ASSERT_TRUE(s.x.viewable(s.g.window)) << "expected the game window shown while close.wav plays:\n" << s.g.said();
    ASSERT_FALSE(e2e::findNamed(s.x, e2e::SplashName)) << "the splash shows already: close.wav did not play";
    const Ending e = signalAndWait(s.g.game, SIGTERM);
    expectCleanStop(e, s.g.said());
}

class IdleSignal : public ::testing::TestWithParam<int> {};

TEST_P(IdleSignal, EndsTheWaitingGameWithStatusZero) {
    Started s(MELODRIX_PROGRAM);
    const Ending e = signalAndWait(s.g.game, GetParam());
    expectCleanStop(e, s.g.said());
}

INSTANTIATE_TEST_SUITE_P(Signals, IdleSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& p) { return std::string(sigabbrev_np(p.param)); });

TEST(Signals, SighupEndsTheGameInOrderWithTheLeakScanOn) {
    Started s(MELODRIX_PROGRAM, {});
    s.x.tap(XK_space);
    ASSERT_EQ(s.pads.tones(1).size(), 1u) << "turn 1 played nothing:\n" << s.g.said();
    const Ending e = signalAndWait(s.g.game, SIGHUP);
    expectCleanStop(e, s.g.said(), 3000); // the leak scan takes its time
}

// A listening TCP socket on 127.0.0.1 that accepts and never answers: an X server that hangs.
class SilentServer {
public:
    SilentServer() {
        listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listen_ < 0) throw std::runtime_error("socket");
        for (int n = 400 + getpid() % 200; n < 1000 && display_ < 0; ++n) {
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<std::uint16_t>(6000 + n));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(listen_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) display_ = n;
        }
        if (display_ < 0 || ::listen(listen_, 4) != 0) throw std::runtime_error("no free port for a display");
    }
    ~SilentServer() {
        if (client_ >= 0) close(client_);
        close(listen_);
    }
    std::string display() const { return "127.0.0.1:" + std::to_string(display_); }
    bool accepted(std::chrono::milliseconds timeout) {
        pollfd p{listen_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(timeout.count())) != 1) return false;
        client_ = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        return client_ >= 0;
    }

private:
    int listen_ = -1;
    int client_ = -1;
    int display_ = -1;
};

TEST(Signals, SigtermWhileConnectingToAServerThatNeverAnswers) {
    SilentServer server;
    const fs::path log = fs::temp_directory_path() / ("melodrix-connect-" + std::to_string(getpid()) + ".log");
    e2e::ChildProcess game({MELODRIX_PROGRAM}, {{"DISPLAY", server.display()}, {"SDL_AUDIODRIVER", "dummy"}}, log);
    ASSERT_TRUE(server.accepted(10s)) << "the program did not connect:\n" << game.output();
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(game.running()) << "expected the program waiting for the server's answer, got its end:\n" << game.output();
    const Ending e = signalAndWait(game, SIGTERM);
    const std::string said = game.output();
    fs::remove(log);
    expectCleanStop(e, said);
}

// The display goes away: during a turn, and during a knob's drag (the move loop's pointer reads).
enum class Moment { Turn, Drag };

class LostDisplay : public ::testing::TestWithParam<Moment> {};

TEST_P(LostDisplay, EndsWithStatusOneAndOneLine) {
    Started s(MELODRIX_PROGRAM);
    if (GetParam() == Moment::Turn) {
        s.x.tap(XK_space);
        ASSERT_EQ(s.pads.tones(1).size(), 1u) << "turn 1 played nothing:\n" << s.g.said();
    } else {
        const e2e::Box w = s.g.where(), knob = Knobs[0];
        s.x.moveTo(w.x + LaunchedGame::centreX(knob), w.y + LaunchedGame::centreY(knob));
        s.x.button(1, true);
        for (int i = 1; i <= 5; ++i) {
            std::this_thread::sleep_for(30ms);
            s.x.moveTo(w.x + LaunchedGame::centreX(knob) + 4 * i, w.y + LaunchedGame::centreY(knob) + 2 * i);
        }
        ASSERT_TRUE(e2e::XSession::waitUntil([&] { return s.g.where().x != w.x; }, 3s)) << "the window did not move";
    }
    s.x.killServer();
    const std::optional<int> status = s.g.game.wait(5s);
    ASSERT_TRUE(status) << "expected an exit once the display went, got none in 5 s:\n" << s.g.said();
    EXPECT_EQ(describe(*status), "exit 1");
    EXPECT_EQ(s.g.said(), "melodrix: lost the X display\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, LostDisplay, ::testing::Values(Moment::Turn, Moment::Drag),
                         [](const auto& p) { return std::string(p.param == Moment::Turn ? "DuringATurn" : "DuringADrag"); });

} // namespace
} // namespace release
