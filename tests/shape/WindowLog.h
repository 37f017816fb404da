#pragma once
// What the forms did to their windows, in order, with the virtual time of each call.
#include "platform/Event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shapetest {

struct WindowCall {
    std::uint64_t at = 0;       // ms
    platform::WindowId window = 0; // 0 for entries that belong to no window
    std::string what;
};

class WindowLog {
public:
    void add(std::uint64_t at, platform::WindowId window, std::string what) { calls_.push_back({at, window, std::move(what)}); }
    const std::vector<WindowCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

    // The calls of one window whose text starts with one of the prefixes, as "at what".
    std::vector<std::string> of(platform::WindowId window, const std::vector<std::string>& prefixes) const {
        std::vector<std::string> out;
        for (const WindowCall& c : calls_)
            if (c.window == window && matches(c.what, prefixes)) out.push_back(std::to_string(c.at) + " " + c.what);
        return out;
    }
    // Position of the first call of a window that starts with the prefix; -1 when there is none.
    long first(platform::WindowId window, const std::string& prefix) const {
        for (std::size_t i = 0; i < calls_.size(); ++i)
            if (calls_[i].window == window && calls_[i].what.rfind(prefix, 0) == 0) return static_cast<long>(i);
        return -1;
    }

private:
    static bool matches(const std::string& what, const std::vector<std::string>& prefixes) {
        for (const std::string& p : prefixes)
            if (what.rfind(p, 0) == 0) return true;
        return prefixes.empty();
    }
    std::vector<WindowCall> calls_;
};

} // namespace shapetest
