#pragma once
// A command run to its end, for the checks on installing and packaging.
#include "ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace release {

struct CommandResult {
    int status = -1;    // the exit status, -1 when it did not end normally or in time
    std::string output; // stdout and stderr
};

inline CommandResult runCommand(const std::vector<std::string>& argv, const std::filesystem::path& log,
                                std::chrono::seconds timeout = std::chrono::seconds(90)) {
    e2e::ChildProcess p(argv, {}, log);
    const std::optional<int> st = p.wait(timeout);
    return {st && WIFEXITED(*st) ? WEXITSTATUS(*st) : -1, p.output()};
}

} // namespace release
