#pragma once
// Wakes SDL_WaitEvent when a stop is requested: a thread that blocks on the stop signal's pipe
// and pushes SDL_QUIT once it turns readable. The thread ends with the object.
#include <thread>

namespace platform {

class StopSignal;

class SdlStopWaker {
public:
    explicit SdlStopWaker(const StopSignal& stop);
    ~SdlStopWaker();
    SdlStopWaker(const SdlStopWaker&) = delete;
    SdlStopWaker& operator=(const SdlStopWaker&) = delete;

private:
    void watch(int stopFd) const;

    int done_[2] = {-1, -1}; // a pipe of our own: written when the thread is to end
    std::thread thread_;
};

} // namespace platform
