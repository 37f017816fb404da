#include "platform/ProgramFolder.h"

#include <system_error>

namespace platform {

std::filesystem::path programFolder() {
    std::error_code ec;
    // /proc/self/exe resolves links, so a start through a link elsewhere still finds the real folder.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

} // namespace platform
