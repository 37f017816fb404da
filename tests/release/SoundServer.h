#pragma once
// A PulseAudio server of the test's own: a null sink whose monitor the tests record, a socket in
// a scratch folder, and its own home and runtime folders, so nothing else on the machine is touched.
#include "ChildProcess.h"

#include <filesystem>
#include <optional>
#include <string>

namespace release {

class SoundServer {
public:
    static constexpr int Rate = 44100; // Hz, of the sink and of every stream here

    SoundServer(); // throws std::runtime_error when the server does not come up
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // What a client needs to reach this server and nothing else; add to a program's environment.
    e2e::ChildProcess::Env clientEnv() const;
    // A client program (parec, pacat) started with clientEnv(), its output in the scratch folder.
    e2e::ChildProcess start(const std::vector<std::string>& argv) const;

    std::string monitor() const { return std::string(SinkName) + ".monitor"; }
    const std::filesystem::path& folder() const { return dir_; }
    std::string log() const { return server_ ? server_->output() : std::string(); }

    static constexpr const char* SinkName = "melodrix_sink";

private:
    std::filesystem::path dir_;
    std::filesystem::path socket_;
    std::optional<e2e::ChildProcess> server_;
};

} // namespace release
