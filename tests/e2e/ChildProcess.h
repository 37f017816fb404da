#pragma once
// A program the tests start: its output goes to a log file; it is killed when the object goes.
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

class ChildProcess {
public:
    using Env = std::map<std::string, std::optional<std::string>>; // nullopt removes the variable

    // Starts argv[0] with this process's environment changed by env. keepFd, if not -1, is
    // handed to the child as its fd 3.
    ChildProcess(const std::vector<std::string>& argv, const Env& env, std::filesystem::path log, int keepFd = -1);
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    void signal(int sig) const;
    // The wait status (waitpid's) once it has ended, nullopt if it still runs after the timeout.
    std::optional<int> wait(std::chrono::milliseconds timeout);
    std::string output() const; // what it wrote on stdout and stderr so far

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::filesystem::path log_;
};

} // namespace e2e
