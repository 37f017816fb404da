#pragma once
// SDL's window system on an X server of the test's own (Xvfb, with or without a window
// manager): the windows it makes, as X sees them, and the events it makes of real input.
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SdlWindowSystem.h"

#include "XSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <ostream>
#include <thread>

namespace platform {

const char* typeName(EventType t);
inline void PrintTo(const Point& p, std::ostream* out) { *out << p.x << "," << p.y; }
inline void PrintTo(const Size& s, std::ostream* out) { *out << s.width << "x" << s.height; }
Region knobbed(); // a 200 x 100 outline: a wide middle band, narrower bands above and below

class SdlOnX : public ::testing::Test {
protected:
    void SetUp() override { start(false); }
    void TearDown() override;
    void start(bool windowManager);

    e2e::XSession& x() { return *session_; }
    std::unique_ptr<SdlWindow> window(Rect bounds, const std::string& title = "FrmMain");
    std::unique_ptr<SdlWindow> shown(Rect bounds, std::uint32_t colour = 0xFF2040C0u);
    // The next event of one of these types; others on the way are skipped. A watchdog ends
    // the wait with a Quit after the timeout.
    Event next(std::initializer_list<EventType> types, std::chrono::milliseconds timeout = std::chrono::seconds(10));

    std::unique_ptr<e2e::XSession> session_;
    std::unique_ptr<SdlWindowSystem> system_;
    std::thread watchdog_;
};

// The same tests with and without a window manager (openbox).
class SdlOnXWithOrWithoutWm : public SdlOnX, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { start(GetParam()); }
};

std::string wmName(const ::testing::TestParamInfo<bool>& p);

} // namespace platform
