#pragma once
// Held while a test installs from the build folder: `cmake --install` and cpack both rewrite the
// build folder's install_manifest.txt, and the tests run side by side.
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace release {

class InstallLock {
public:
    explicit InstallLock(const std::filesystem::path& file) : fd_(open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~InstallLock() {
        if (fd_ >= 0) close(fd_); // releases the lock
    }
    InstallLock(const InstallLock&) = delete;
    InstallLock& operator=(const InstallLock&) = delete;

private:
    int fd_;
};

} // namespace release
