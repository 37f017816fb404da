#include "platform/sdl/CueFile.h"

#include "platform/sdl/WavHeader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

class OpenFile {
public:
    explicit OpenFile(const char* path) : fd_(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

bool regularWithin(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_size >= 0 && static_cast<std::uint64_t>(st.st_size) <= CueFile::maxBytes;
}

} // namespace

std::optional<std::vector<std::uint8_t>> CueFile::read(const std::filesystem::path& file) {
    struct stat st {};
    // Looked at before it is opened, so that no device or FIFO is ever opened; the open file is
    // looked at again, as it may have been replaced in between.
    if (::stat(file.c_str(), &st) != 0 || !regularWithin(st)) return std::nullopt;
    const OpenFile f(file.c_str());
    if (f.fd() < 0 || ::fstat(f.fd(), &st) != 0 || !regularWithin(st)) return std::nullopt;

    // Only the size fstat gave is read: a file that grows meanwhile is cut there.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(f.fd(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break; // shrunk meanwhile
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    if (!WavHeader::playable(bytes)) return std::nullopt;
    return bytes;
}

} // namespace platform
