/*
 * Turns a stop request into an SDL_QUIT event: a thread polls the signal's pipe beside a private
 * one that tells it to end. The StopSignal must outlive this object.
 */
#include "platform/sdl/SdlStopWaker.h"

#include "platform/StopSignal.h"

#include <SDL.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform {

SdlStopWaker::SdlStopWaker(const StopSignal& stop) {
    if (pipe2(done_, O_CLOEXEC) != 0) return;
    thread_ = std::thread([this, fd = stop.fd()] { watch(fd); });
}

SdlStopWaker::~SdlStopWaker() {
    if (thread_.joinable()) {
        const char byte = 1;
        // The poll has no timeout, so without this byte join could wait forever.
        const ssize_t n = write(done_[1], &byte, 1);
        (void)n;
        thread_.join();
    }
    for (int fd : done_)
        if (fd >= 0) close(fd);
}

void SdlStopWaker::watch(int stopFd) const {
    pollfd fds[2] = {{stopFd, POLLIN, 0}, {done_[0], POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked first: when both pipes are ready, the thread ends without posting a quit.
        if (fds[1].revents) return;
        if (fds[0].revents) break;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit); // thread-safe; wakes the main thread's SDL_WaitEvent
}

} // namespace platform
