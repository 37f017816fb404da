// The stop signal and the real clock's sleep: the three signals request a stop, a stop wakes a
// sleep at once, and nothing else shortens one.
#include "platform/RealClock.h"
#include "platform/StopSignal.h"

#include "tests/support/Elapsed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using testing_support::msSince;

// Polls with a zero timeout and reads nothing, so the check neither waits nor takes a byte out of
// the pipe, and can be repeated.
bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
}

bool defaultDisposition(int sig) {
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    return now.sa_handler == SIG_DFL;
}

class EachStopSignal : public ::testing::TestWithParam<int> {};

TEST_P(EachStopSignal, RequestsAStopAndLeavesThePipeReadable) {
    {
        // The inner scope destroys the stop signal before the signal's disposition is looked at
        // below.
        StopSignal stop;
        stop.install();
        EXPECT_FALSE(stop.requested());
        EXPECT_FALSE(readable(stop.fd())) << "the pipe is readable before any signal";
        // raise returns only after the handler has run, so the checks that follow need no wait.
        ASSERT_EQ(raise(GetParam()), 0);
        EXPECT_TRUE(stop.requested()) << "expected a stop after " << strsignal(GetParam()) << ", got none";
        EXPECT_TRUE(readable(stop.fd()));
        EXPECT_TRUE(readable(stop.fd())) << "a second look finds the pipe drained";
        ASSERT_EQ(raise(GetParam()), 0); // again: still one stop, no harm
        EXPECT_TRUE(stop.requested());
    }
    EXPECT_TRUE(defaultDisposition(GetParam())) << "expected the default action again once the stop signal is gone";
}

INSTANTIATE_TEST_SUITE_P(TermIntHup, EachStopSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& p) { return std::string(sigabbrev_np(p.param)); });

// Each statement runs in a child process, so its exit leaves the test run alone. Status 0 with an
// empty stderr shows that the signal ended the child inside raise; going on would print a line and
// give status 3.
TEST(StopSignal, WhileExitAtOnceASignalEndsTheProcessWithStatusZero) {
    EXPECT_EXIT(
        {
            StopSignal stop;
            stop.install();
            stop.setExitAtOnce(true);
            raise(SIGTERM);
            std::fprintf(stderr, "still here\n");
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "^$");
    // Status 4 means that raise returned and the stop was recorded, 5 that it was not; status 0
    // would mean that exit-at-once was still on.
    EXPECT_EXIT(
        {
            StopSignal stop;
            stop.install();
            stop.setExitAtOnce(true);
            stop.setExitAtOnce(false);
            raise(SIGTERM);
            std::_Exit(stop.requested() ? 4 : 5);
        },
        ::testing::ExitedWithCode(4), "") << "expected an orderly stop once exit-at-once is off";
}

TEST(RealClockWithStopSignal, ASignalFromAnyThreadWakesALongSleep) {
    StopSignal stop;
    stop.install();
    RealClock clock(&stop);
    std::thread sender([] {
        std::this_thread::sleep_for(50ms);
        kill(getpid(), SIGTERM); // to the process: any of its threads may take it
    });
    const auto start = Clock::now();
    clock.sleep(60000);
    const long took = msSince(start);
    sender.join();
    EXPECT_TRUE(stop.requested());
    // The sender's 50 ms can begin before start is read, so a little less may be measured here.
    EXPECT_GE(took, 40) << "woke before the signal";
    EXPECT_LT(took, 5000) << "expected the sleep to end at the signal, 50 ms in";
}

// No handler is installed here: request() alone makes the stop. Zero and negative lengths must
// return at once as well.
TEST(RealClockWithStopSignal, OnceAStopIsRequestedEverySleepReturnsAtOnce) {
    StopSignal stop;
    RealClock clock(&stop);
    stop.request();
    const auto start = Clock::now();
    for (int ms : {60000, 1000, 0, -5}) clock.sleep(ms);
    EXPECT_LT(msSince(start), 2000) << "expected four sleeps that return at once";
}

// Does nothing; having a handler at all makes the signal interrupt a blocking call instead of
// ending the process.
extern "C" void ignoreSignal(int) {}

// A signal that is not a stop (and interrupts the wait, having no SA_RESTART) does not shorten
// the pause; nor does the stop signal's mere presence.
TEST(RealClockWithStopSignal, WithoutAStopTheSleepLastsItsFullLength) {
    struct sigaction sa {}, before {};
    sa.sa_handler = &ignoreSignal;
    sigemptyset(&sa.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &sa, &before), 0);
    StopSignal stop;
    stop.install();
    // The null pointer gives a clock without a stop signal, which must keep time in the same way.
    for (const StopSignal* s : std::initializer_list<const StopSignal*>{&stop, nullptr}) {
        SCOPED_TRACE(s ? "with the stop signal" : "without");
        RealClock clock(s);
        // Lets poke aim at the sleeping thread; a signal sent to the process could be taken by
        // poke itself and interrupt nothing.
        const pthread_t sleeper = pthread_self();
        std::thread poke([sleeper] {
            // The interruptions come at about 20, 40, 60 and 80 ms, well inside the 150 ms sleep.
            for (int i = 0; i < 4; ++i) {
                std::this_thread::sleep_for(20ms);
                pthread_kill(sleeper, SIGUSR1);
            }
        });
        const auto start = Clock::now();
        clock.sleep(150);
        const long took = msSince(start);
        poke.join();
        EXPECT_GE(took, 150) << "expected the whole 150 ms pause";
        EXPECT_FALSE(stop.requested());
    }
    sigaction(SIGUSR1, &before, nullptr);
}

} // namespace
} // namespace platform
