#pragma once
#include <filesystem>

namespace platform {

// The folder of the running executable (App.Path), through /proc/self/exe, not the working directory.
std::filesystem::path programFolder();

} // namespace platform
