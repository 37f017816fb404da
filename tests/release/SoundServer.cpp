/*
 * Runs a private pulseaudio process out of a fresh temporary folder and hands out the environment
 * that leads clients to it. The constructor writes the configuration, launches the daemon and
 * returns only once its socket takes a connection, so a finished object can be used at once.
 * clientEnv() supplies the paths for both sides: the daemon gets it with two variables blanked,
 * start() passes it on unchanged. The daemon is stopped before the folder goes, since its socket
 * and log lie inside.
 */
#include "SoundServer.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace release {

namespace {

std::filesystem::path scratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "melodrix-pulse-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    return pattern;
}

// A socket file can exist before anyone listens on it, so readiness is tested by a real connect,
// closed again at once.
bool accepts(const std::filesystem::path& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string p = socketPath.string();
    // One byte stays free for the closing zero, which addr{} has already supplied because copy()
    // writes none.
    if (p.size() >= sizeof addr.sun_path) {
        ::close(fd);
        return false;
    }
    p.copy(addr.sun_path, p.size());
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

} // namespace

SoundServer::SoundServer() : dir_(scratchFolder()), socket_(dir_ / "native") {
    {
        // The inner block closes both streams, so the files are complete on disk before the daemon
        // reads them.
        std::ofstream conf(dir_ / "server.pa");
        conf << "load-module module-null-sink sink_name=" << SinkName << " rate=" << Rate << " channels=2\n"
             << "load-module module-native-protocol-unix socket=" << socket_.string() << " auth-anonymous=1\n"
             << "set-default-sink " << SinkName << "\n";
        std::ofstream client(dir_ / "client.conf");
        client << "autospawn = no\n";
    }
    e2e::ChildProcess::Env env = clientEnv();
    env["PULSE_SERVER"] = std::nullopt;
    env["DISPLAY"] = std::nullopt; // no X11 modules, no D-Bus launched through X
    // Staying in the foreground keeps the daemon the very process that running() and signal() deal
    // with; -n skips the default script, so only server.pa is loaded.
    server_.emplace(std::vector<std::string>{"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
                                             "-F", (dir_ / "server.pa").string(), "--use-pid-file=no",
                                             "--realtime=no", "--high-priority=no", "--log-target=stderr"},
                    env, dir_ / "pulseaudio.log");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!accepts(socket_)) {
        if (!server_->running() || std::chrono::steady_clock::now() > until) {
            // The output is read before the folder with the log goes. Cleanup happens here because
            // a throwing constructor never reaches the destructor.
            const std::string said = server_->output();
            server_.reset();
            std::filesystem::remove_all(dir_);
            throw std::runtime_error("pulseaudio did not start: " + said);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

SoundServer::~SoundServer() {
    if (server_) {
        server_->signal(SIGTERM);
        server_->wait(std::chrono::seconds(5));
        server_.reset(); // kills what is left
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

e2e::ChildProcess::Env SoundServer::clientEnv() const {
    return {
        {"PULSE_SERVER", "unix:" + socket_.string()},
        {"PULSE_CLIENTCONFIG", (dir_ / "client.conf").string()},
        {"PULSE_RUNTIME_PATH", (dir_ / "runtime").string()},
        {"PULSE_STATE_PATH", (dir_ / "state").string()},
        {"PULSE_COOKIE", (dir_ / "cookie").string()},
        {"HOME", dir_.string()},
        {"XDG_RUNTIME_DIR", dir_.string()},
        {"XDG_CONFIG_HOME", (dir_ / "config").string()},
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (dir_ / "no-bus").string()},
        {"SDL_AUDIODRIVER", "pulseaudio"},
    };
}

e2e::ChildProcess SoundServer::start(const std::vector<std::string>& argv) const {
    // Shared by all servers in the process, so log names do not repeat: parec-1.log, then
    // pacat-2.log. An empty argv throws from at(0).
    static int runs = 0;
    const std::string base = std::filesystem::path(argv.at(0)).filename().string();
    return e2e::ChildProcess(argv, clientEnv(), dir_ / (base + "-" + std::to_string(++runs) + ".log"));
}

} // namespace release
