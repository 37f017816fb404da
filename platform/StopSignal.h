#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to stop. The handler sets a flag and writes a byte to
// a self-pipe whose read end stays readable from then on, so that every blocking wait of the
// program can wait on it beside its timeout.
#include <atomic>

namespace platform {

class StopSignal {
public:
    StopSignal();  // the pipe only; no handler yet
    ~StopSignal(); // the default dispositions again, if this one was installed
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    // Makes the three signals request a stop of this one (one installed at a time).
    void install();
    // While set, the signals end the process at once with status 0: for steps that may block
    // before anything is held, such as connecting to the X server.
    void setExitAtOnce(bool atOnce) { exitAtOnce_ = atOnce; }

    void request(); // async-signal-safe
    bool requested() const { return requested_.load(); }
    int fd() const { return read_; } // readable once a stop is requested; never drained

    // Blocks for `ms`, or less once a stop is requested; true when one is.
    bool waitFor(int ms) const;

private:
    static void onSignal(int signal);

    int read_ = -1;
    int write_ = -1;
    bool installed_ = false;
    std::atomic<bool> requested_{false};
    std::atomic<bool> exitAtOnce_{false};
};

} // namespace platform
