/*
 * Puts a recording layer over the headless window system: windows it creates are wrapped so that
 * their calls land in one log, and move loops are logged at their start and end. Events and the
 * screen size come straight from the inner system. The wrapped windows refer to the log held here,
 * so this object must outlive them.
 */
#pragma once
// The headless window system with a log of the calls made on its windows and of each move loop.
#include "platform/HeadlessWindowSystem.h"
#include "tests/shape/RecordedWindow.h"
#include "tests/shape/WindowLog.h"

#include <map>
#include <string>
#include <vector>

namespace shapetest {

class RecordingWindowSystem final : public platform::WindowSystem {
public:
    RecordingWindowSystem(platform::HeadlessWindowSystem& inner, platform::VirtualClock& clock)
        : inner_(inner), clock_(clock) {}

    std::unique_ptr<platform::NativeWindow> createWindow(const platform::WindowOptions& options) override {
        auto w = std::make_unique<RecordedWindow>(inner_.createWindow(options), log_, clock_);
        log_.add(clock_.now(), w->id(), "create " + options.title + (options.skipTaskbar ? " without taskbar button" : ""));
        // The title is kept after the window is destroyed, so timeline can still name it in late
        // entries such as "destroy".
        titles_[w->id()] = options.title;
        return w;
    }
    std::optional<platform::Event> waitEvent() override { return inner_.waitEvent(); }
    platform::Size screenSize() const override { return inner_.screenSize(); }
    void moveLoop(platform::NativeWindow& window) override {
        // The argument is normally the recording wrapper, which cannot tell its cursor, so the
        // headless window is looked up by id. An id it does not know counts as Default.
        const platform::HeadlessWindow* w = inner_.window(window.id());
        const bool sizeAll = w && w->cursor() == platform::Cursor::SizeAll;
        log_.add(clock_.now(), window.id(), std::string("move loop, cursor ") + (sizeAll ? "SizeAll" : "Default"));
        inner_.moveLoop(window);
        // The clock is read again here, so time that passes inside the loop shows between the two
        // entries.
        log_.add(clock_.now(), window.id(), "move loop ends");
    }

    WindowLog& log() { return log_; }
    const WindowLog& log() const { return log_; }
    std::string title(platform::WindowId id) const {
        auto it = titles_.find(id);
        return it == titles_.end() ? "-" : it->second;
    }
    // The whole log as "at title what", entries of no window under "-".
    std::vector<std::string> timeline() const {
        std::vector<std::string> out;
        for (const WindowCall& c : log_.calls()) out.push_back(std::to_string(c.at) + " " + title(c.window) + " " + c.what);
        return out;
    }

private:
    platform::HeadlessWindowSystem& inner_;
    platform::VirtualClock& clock_;
    WindowLog log_;
    std::map<platform::WindowId, std::string> titles_;
};

} // namespace shapetest
