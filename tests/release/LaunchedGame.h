#pragma once
// The real program started on a test's X server and followed through its start-up: when the
// splash and the game window showed, where the game window stands, and which pad is lit.
#include "GameWindows.h"
#include "Recording.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace release {

// The pads' squares in the game window (top, right, bottom, left) and other places, window px.
constexpr std::array<e2e::Box, 4> PadSquares{{{126, 41, 62, 62}, {210, 132, 62, 62}, {129, 211, 62, 62}, {42, 131, 62, 62}}};
constexpr e2e::Box LevelBall{73, 69, 40, 40};
constexpr e2e::Box OffButton{64, 208, 38, 33};
constexpr e2e::Box HelpButton{201, 67, 44, 45};
constexpr e2e::Box Bare{150, 30, 10, 6}; // bare surface above the top pad: keys go to the game window
constexpr std::array<e2e::Box, 6> Knobs{{{242, 39, 27, 27}, {47, 39, 27, 27}, {0, 148, 27, 27}, {47, 251, 27, 27}, {241, 252, 27, 27}, {288, 148, 27, 27}}};

class LaunchedGame {
public:
    // Starts argv (the program) and returns once start-up has ended: the splash gone, the game
    // window at 320 x 293. Throws std::runtime_error, with what the program said, otherwise.
    LaunchedGame(e2e::XSession& x, const std::vector<std::string>& argv, e2e::ChildProcess::Env env = {});

    e2e::XSession& x;
    Clock::time_point exec;        // just before the program was started
    Clock::time_point splashShown; // first seen viewable
    Clock::time_point gameShown;   // first seen viewable
    Clock::time_point started;     // splash gone and the game window at 293 px
    std::vector<std::pair<Clock::time_point, std::uint64_t>> statusLines; // the splash's status line, each new look before the game window shows
    e2e::ChildProcess game;
    e2e::XWindow window = 0;

    e2e::Box where() const { return x.geometry(window); }
    static int centreX(const e2e::Box& b) { return b.x + b.width / 2; }
    static int centreY(const e2e::Box& b) { return b.y + b.height / 2; }

    // Keys act on the game window once the pointer rests on its bare surface.
    void pointAtBareSurface() const;
    void tapKey(unsigned long keysym) const;

    // The pad whose square differs from its unlit look, -1 for none; the unlit looks are taken
    // by the first call (with no pad lit).
    int litPad();
    // Waits for a pad to light; the pad and the moment, or -1 when none lit in time.
    std::pair<int, Clock::time_point> waitForLitPad(std::chrono::milliseconds timeout);

    // Ends with Escape, or a click on OFF (which needs no keyboard focus): the status (waitpid's)
    // once it has ended, nullopt when it still runs after the timeout.
    enum class Off { Escape, Button };
    std::optional<int> powerOff(Off way = Off::Escape, std::chrono::milliseconds timeout = std::chrono::seconds(15));
    long residentKiB() const; // VmRSS
    std::string said() const { return game.output(); }

private:
    std::vector<std::uint32_t> padPatch(int pad) const; // the centre of the pad's square
    std::array<std::vector<std::uint32_t>, 4> unlit_;
};

} // namespace release
