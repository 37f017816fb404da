// A stop request reaches SDL's waits: the event wait, with nothing coming, and the move loop,
// with the button still down.
#include "SdlOnX.h"

#include "platform/StopSignal.h"

#include "tests/support/Elapsed.h"

#include <condition_variable>
#include <functional>
#include <mutex>

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using testing_support::msSince;

// Requests the stop after `after`; a guard ends a wait that does not wake, after `guard`.
class Requester {
public:
    Requester(StopSignal& stop, std::chrono::milliseconds after, std::function<void()> guard)
        : thread_([&stop, after, guard = std::move(guard), this] {
              std::this_thread::sleep_for(after);
              stop.request();
              std::unique_lock<std::mutex> l(lock_);
              if (!done_.wait_for(l, 5s, [this] { return finished_; })) guard();
          }) {}
    ~Requester() {
        {
            std::lock_guard<std::mutex> l(lock_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }

private:
    std::mutex lock_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

void pushQuit() {
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
}

TEST_F(SdlOnX, AStopWakesTheEventWaitWithQuit) {
    auto w = shown({100, 100, 200, 100});
    next({EventType::Quit}, 300ms); // skips what showing it brought; the watchdog's Quit ends it
    StopSignal stop;
    system_->setStopSignal(&stop);
    const auto start = Clock::now();
    std::optional<Event> e;
    {
        Requester requester(stop, 100ms, pushQuit);
        do e = system_->waitEvent();
        while (e && e->type != EventType::Quit);
    }
    const long took = msSince(start);
    ASSERT_TRUE(e);
    EXPECT_LT(took, 3000) << "expected the wait to wake at the stop, 100 ms in";
    EXPECT_GE(took, 80) << "a Quit before the stop";
    // Input that comes after the stop does not get through: the wait keeps saying Quit.
    x().click(150, 150);
    const std::optional<Event> again = system_->waitEvent();
    ASSERT_TRUE(again);
    EXPECT_EQ(typeName(again->type), std::string("Quit"));
    system_->setStopSignal(nullptr);
}

TEST_P(SdlOnXWithOrWithoutWm, AStopEndsTheMoveLoopWithTheButtonStillDown) {
    auto w = shown({200, 150, 200, 100});
    x().moveTo(300, 200);
    x().button(1, true);
    ASSERT_EQ(next({EventType::MouseDown}).type, EventType::MouseDown);
    StopSignal stop;
    system_->setStopSignal(&stop);
    const auto start = Clock::now();
    {
        Requester requester(stop, 100ms, [&] { x().button(1, false); });
        system_->moveLoop(*w);
    }
    const long took = msSince(start);
    x().button(1, false);
    EXPECT_LT(took, 3000) << "expected the move loop to end at the stop, 100 ms in";
    EXPECT_GE(took, 80) << "the move loop ended before the stop";
    system_->setStopSignal(nullptr);
}

} // namespace
} // namespace platform
