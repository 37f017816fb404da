/*
 * Turns termination signals into a flag and a byte in a pipe, so that a thread pausing in waitFor
 * wakes at once. The handler finds its object through one global pointer, set by install().
 */
#include "platform/StopSignal.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<StopSignal*> installed{nullptr}; // the handler's target
// A handler may interrupt any code, so its atomics must not take a lock.
static_assert(std::atomic<StopSignal*>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

} // namespace

StopSignal::StopSignal() {
    int fds[2];
    // Non-blocking, so the handler's write cannot hang on a full pipe.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        read_ = fds[0];
        write_ = fds[1];
    }
}

StopSignal::~StopSignal() {
    if (installed_) {
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        // The handlers go before their target is cleared and the pipe closed.
        for (int s : Signals) sigaction(s, &dfl, nullptr);
        installed = nullptr;
    }
    if (read_ >= 0) close(read_);
    if (write_ >= 0) close(write_);
}

void StopSignal::install() {
    // Set first, so a signal arriving right after sigaction finds its target.
    installed = this;
    struct sigaction sa {};
    sa.sa_handler = &StopSignal::onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART; // the libraries' own calls go on; our waits watch the pipe
    for (int s : Signals) sigaction(s, &sa, nullptr);
    installed_ = true;
}

void StopSignal::onSignal(int) {
    StopSignal* stop = installed.load();
    if (!stop) return;
    if (stop->exitAtOnce_.load()) _exit(0);
    stop->request();
}

void StopSignal::request() {
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    requested_ = true;
    const char byte = 1;
    if (write_ >= 0) {
        const ssize_t n = write(write_, &byte, 1); // a full pipe is readable already
        (void)n;
    }
    errno = saved;
}

bool StopSignal::waitFor(int ms) const {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::milliseconds(ms > 0 ? ms : 0);
    for (;;) {
        if (requested()) return true;
        // Rounded up: 0.4 ms left becomes 1, not 0, which would end the pause early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{read_, POLLIN, 0};
        // Another signal (EINTR) does not shorten the pause: the loop waits out what is left.
        poll(&p, read_ >= 0 ? 1 : 0, static_cast<int>(left));
    }
}

} // namespace platform
