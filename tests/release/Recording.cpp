/*
 * Records a sound server's monitor to a raw file through a child process, and works out when each
 * sample was taken so that sound can be looked up by time. While recording, a thread compares the
 * file's growth with the clock to estimate the first sample's moment. stop() ends the thread and
 * the children, then loads the file; until then the queries have no samples to search. They turn
 * moments into sample indexes through that one estimate, so its error shifts all their results
 * alike.
 */
#include "Recording.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <stdexcept>

namespace release {

namespace {

constexpr int BytesPerSample = 2;
constexpr int Block = SoundServer::Rate / 100; // samples, 10 ms

// Both streams share one headerless mono format, which is why file size divided by BytesPerSample
// gives the number of samples recorded.
std::vector<std::string> streamArgs(const char* program, const std::string& direction) {
    return {program, direction, "--format=s16le", "--rate=" + std::to_string(SoundServer::Rate), "--channels=1",
            "--latency-msec=10", "--raw"};
}

} // namespace

Recording::Recording(const SoundServer& server) : file_(server.folder() / "monitor.raw") {
    std::vector<std::string> rec = streamArgs("parec", "--record");
    rec.push_back("--device=" + server.monitor());
    rec.push_back(file_.string());
    recorder_.emplace(server.start(rec));
    std::vector<std::string> silence = streamArgs("pacat", "--playback");
    silence.push_back("/dev/zero");
    keepAlive_.emplace(server.start(silence));
    watcher_ = std::thread([this] { watch(); });
    // A new stream on an idle sink starts late: wait until the recording runs.
    const auto until = Clock::now() + std::chrono::seconds(10);
    for (;;) {
        // The error code keeps a file that the recorder has not created yet from throwing; the
        // loop just tries again.
        std::error_code ec;
        const auto size = std::filesystem::file_size(file_, ec);
        if (!ec && size >= static_cast<std::uintmax_t>(SoundServer::Rate / 5 * BytesPerSample)) break;
        if (!recorder_->running() || Clock::now() > until) {
            // The output is fetched first because stop() discards the recorder. stop() must run
            // before the throw: a constructor that throws gets no destructor call, and destroying
            // the still joinable thread would terminate the test.
            const std::string said = recorder_->output();
            stop();
            throw std::runtime_error("the recording does not run: " + said);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

Recording::~Recording() { stop(); }

void Recording::watch() {
    while (watching_) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file_, ec);
        const auto now = Clock::now();
        if (!ec && size > 0) {
            // The samples written so far were taken before now: the earliest start wins.
            const auto taken = std::chrono::duration<double>(double(size / BytesPerSample) / SoundServer::Rate);
            // Late writes make the estimate too late. With 190 ms on file at 1000 ms the start is
            // 810; with 205 ms at 1010 it is 805, which replaces it.
            const auto start = now - std::chrono::duration_cast<Clock::duration>(taken);
            std::lock_guard<std::mutex> l(lock_);
            if (!start_ || start < *start_) start_ = start;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void Recording::stop() {
    // Only the first call does the work, so the destructor may follow an explicit stop().
    if (!watching_.exchange(false)) return;
    // Once the watcher has been joined, start_ no longer changes, and the queries can read it
    // without the lock.
    if (watcher_.joinable()) watcher_.join();
    for (std::optional<e2e::ChildProcess>* p : {&recorder_, &keepAlive_}) {
        if (!*p) continue;
        (*p)->signal(SIGINT);
        (*p)->wait(std::chrono::seconds(3));
        p->reset();
    }
    // Read only after the recorder has been told to end and waited for, so that its last samples
    // are included.
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    samples_.resize(bytes.size() / BytesPerSample);
    // Low byte first: 0x34, 0x12 becomes 0x1234. Without the unsigned casts a low byte of 0x80 or
    // more would sign-extend and overwrite the high byte.
    for (std::size_t i = 0; i < samples_.size(); ++i)
        samples_[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                                static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
}

long Recording::indexOf(Clock::time_point t) const {
    if (!start_) return 0;
    return std::lround(std::chrono::duration<double>(t - *start_).count() * SoundServer::Rate);
}

Clock::time_point Recording::timeOf(long index) const {
    return start_.value_or(Clock::time_point{}) +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(index) / SoundServer::Rate));
}

double Recording::rms(Clock::time_point from, Clock::time_point to) const {
    const long n = static_cast<long>(samples_.size());
    const long a = std::clamp(indexOf(from), 0L, n), b = std::clamp(indexOf(to), 0L, n);
    // Covers an empty or reversed span and one wholly outside the recording, and keeps the
    // division below from being by zero.
    if (b <= a) return 0;
    double sum = 0;
    for (long i = a; i < b; ++i) sum += double(samples_[static_cast<std::size_t>(i)]) * samples_[static_cast<std::size_t>(i)];
    return std::sqrt(sum / double(b - a));
}

std::optional<Clock::time_point> Recording::onset(Clock::time_point from, Clock::time_point to, double floor) const {
    const long n = static_cast<long>(samples_.size());
    const long a = std::clamp(indexOf(from), 0L, n), b = std::clamp(indexOf(to), 0L, n);
    // Judging whole blocks keeps a lone click from counting as a sound: in a block of 400 samples,
    // one of 1000 amid silence gives an rms of only 50.
    for (long i = a; i + Block <= b; i += Block)
        if (rms(timeOf(i), timeOf(i + Block)) > floor) {
            // Within the block: the first sample louder than the floor.
            for (long j = i; j < i + Block; ++j)
                if (std::abs(int(samples_[static_cast<std::size_t>(j)])) > floor) return timeOf(j);
            return timeOf(i);
        }
    return std::nullopt;
}

Recording::Match Recording::find(const std::vector<std::int16_t>& cue, Clock::time_point near, int slack, int length) const {
    const long len = std::min<long>(static_cast<long>(cue.size()), long(length) * SoundServer::Rate / 1000);
    const long centre = indexOf(near), spread = long(slack) * SoundServer::Rate / 1000;
    const long n = static_cast<long>(samples_.size());
    double cueEnergy = 0;
    for (long k = 0; k < len; ++k) cueEnergy += double(cue[static_cast<std::size_t>(k)]) * cue[static_cast<std::size_t>(k)];
    // Returned as it stands, with correlation 0, when the cue is empty or silent or no place
    // correlates positively.
    Match best{timeOf(centre), 0};
    if (len <= 0 || cueEnergy <= 0) return best;
    // Tries each sample offset in the window, limited so that the whole cue fits inside the
    // recording.
    for (long at = std::max(0L, centre - spread); at <= centre + spread && at + len <= n; ++at) {
        double dot = 0, energy = 0;
        for (long k = 0; k < len; ++k) {
            const double s = samples_[static_cast<std::size_t>(at + k)];
            dot += s * cue[static_cast<std::size_t>(k)];
            energy += s * s;
        }
        // Dividing by both energies cancels the volume: cue 3, 4 against recorded 6, 8 gives 50 /
        // sqrt(100 * 25) = 1. Pure silence scores 0 instead of dividing by zero.
        const double c = energy > 0 ? dot / std::sqrt(energy * cueEnergy) : 0;
        if (c > best.correlation) best = {timeOf(at), c};
    }
    return best;
}

} // namespace release
