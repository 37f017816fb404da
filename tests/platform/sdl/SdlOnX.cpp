/*
 * Gives each test a private X server with an SDL window system connected to it, and helpers that
 * make windows and wait for events. start() brings up the session first and then opens SDL on its
 * display; TearDown() undoes this in reverse. Tests make windows with window() or shown(), cause
 * input through the session, and read the result with next(). That wait blocks in SDL, so a
 * watchdog thread shared through the fixture bounds it by pushing a Quit.
 */
#include "SdlOnX.h"

#include <cstdlib>

namespace platform {

using namespace std::chrono_literals;

const char* typeName(EventType t) {
    switch (t) {
    case EventType::MouseDown: return "MouseDown";
    case EventType::MouseUp: return "MouseUp";
    case EventType::MouseMove: return "MouseMove";
    case EventType::DoubleClick: return "DoubleClick";
    case EventType::KeyDown: return "KeyDown";
    case EventType::KeyUp: return "KeyUp";
    case EventType::Expose: return "Expose";
    case EventType::Quit: return "Quit";
    case EventType::Wake: return "Wake";
    }
    return "?";
}

Region knobbed() {
    // A disc-like outline: a wide middle band and narrower bands above and below.
    Region r(Rect{0, 20, 200, 60});
    // The narrow bands adjoin the middle one without overlap, so the area is 12000 + 2 * 2800 =
    // 17600, and each corner lacks 30 x 20.
    r.unite(Rect{30, 0, 140, 20});
    r.unite(Rect{30, 80, 140, 20});
    return r;
}

std::string wmName(const ::testing::TestParamInfo<bool>& p) { return p.param ? "UnderOpenbox" : "WithoutWindowManager"; }

// Once for every TEST_P of the suite, whichever file it is in.
INSTANTIATE_TEST_SUITE_P(WindowManager, SdlOnXWithOrWithoutWm, ::testing::Bool(), wmName);

void SdlOnX::start(bool windowManager) {
    e2e::XSession::Options options;
    if (windowManager) options.windowManager = {"openbox", "--sm-disable"};
    session_ = std::make_unique<e2e::XSession>(options);
    // Must come before open(), because SDL finds the X server through DISPLAY.
    setenv("DISPLAY", session_->display().c_str(), 1);
    std::string error;
    system_ = SdlWindowSystem::open(&error);
    ASSERT_TRUE(system_) << error;
}

void SdlOnX::TearDown() {
    // The watchdog may still push an SDL event, so it ends before SDL closes; SDL in turn closes
    // before the server it is connected to.
    if (watchdog_.joinable()) watchdog_.join();
    system_.reset();
    session_.reset();
}

std::unique_ptr<SdlWindow> SdlOnX::window(Rect bounds, const std::string& title) {
    auto native = system_->createWindow({title, {bounds.width, bounds.height}, true});
    // Ownership passes to the typed pointer. The cast is unchecked and relies on system_ making
    // SdlWindow objects.
    std::unique_ptr<SdlWindow> w(static_cast<SdlWindow*>(native.release()));
    w->setBounds(bounds);
    return w;
}

std::unique_ptr<SdlWindow> SdlOnX::shown(Rect bounds, std::uint32_t colour) {
    auto w = window(bounds);
    w->present(Image(bounds.width, bounds.height, colour));
    w->setVisible(true);
    const bool up = e2e::XSession::waitUntil([&] { return x().viewable(w->xWindow()); });
    // Not an ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(up) << "the window does not show";
    return w;
}

Event SdlOnX::next(std::initializer_list<EventType> types, std::chrono::milliseconds timeout) {
    // Assigning to a std::thread that is still joinable terminates the program, so the previous
    // watchdog is joined first.
    if (watchdog_.joinable()) watchdog_.join();
    // Shared with the thread, which may look at the flag up to one 5 ms sleep after this call has
    // returned.
    auto done = std::make_shared<std::atomic<bool>>(false);
    watchdog_ = std::thread([done, timeout] {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!*done && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
        if (*done) return;
        SDL_Event q{};
        q.type = SDL_QUIT;
        SDL_PushEvent(&q);
    });
    for (;;) {
        std::optional<Event> e = system_->waitEvent();
        // A Quit ends the wait even if it was not asked for, so callers check the type they get;
        // on a timeout it is Quit.
        if (!e || e->type == EventType::Quit || std::find(types.begin(), types.end(), e->type) != types.end()) {
            *done = true;
            return e ? *e : Event{};
        }
    }
}

} // namespace platform
