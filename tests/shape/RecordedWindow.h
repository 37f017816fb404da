/*
 * Wraps another native window and passes calls on to it, adding a line to a shared log on the way.
 * A logged call is noted before it is forwarded, so the log gives the order in which calls begin,
 * and each line takes its time from the virtual clock and its id from the wrapped window. Queries,
 * icons and tooltips go through without a line.
 */
#pragma once
// A headless window that logs every call the forms make on it.
#include "platform/VirtualClock.h"
#include "platform/WindowSystem.h"
#include "tests/shape/WindowLog.h"

#include <memory>

namespace shapetest {

class RecordedWindow final : public platform::NativeWindow {
public:
    // Owns the inner window but only refers to the log and the clock. Both must outlive this
    // object, because the destructor still uses them.
    RecordedWindow(std::unique_ptr<platform::NativeWindow> inner, WindowLog& log, const platform::VirtualClock& clock)
        : inner_(std::move(inner)), log_(log), clock_(clock) {}
    // The body runs before inner_ is destroyed, so note can still ask it for its id.
    ~RecordedWindow() override { note("destroy"); }

    platform::WindowId id() const override { return inner_->id(); }
    void setVisible(bool visible) override {
        note(visible ? "show" : "hide");
        inner_->setVisible(visible);
    }
    void showBehind(platform::NativeWindow& front) override {
        note("show behind " + std::to_string(front.id()));
        inner_->showBehind(front);
    }
    void setBounds(platform::Rect r) override {
        note("bounds " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
             std::to_string(r.height));
        inner_->setBounds(r);
    }
    platform::Point position() const override { return inner_->position(); }
    using platform::NativeWindow::present;
    void present(const platform::Image& frame, const platform::Region& damage) override {
        note("present " + std::to_string(frame.width) + "x" + std::to_string(frame.height));
        inner_->present(frame, damage);
    }
    void setOutline(const platform::Region& outline) override {
        note("outline " + std::to_string(outline.area()));
        inner_->setOutline(outline);
    }
    void setCursor(platform::Cursor cursor) override {
        // A cursor other than SizeAll is logged as Default.
        note(cursor == platform::Cursor::SizeAll ? "cursor SizeAll" : "cursor Default");
        inner_->setCursor(cursor);
    }
    void setIcon(const platform::Image& icon) override { inner_->setIcon(icon); }
    void setTooltips(std::vector<platform::Tooltip> tips) override { inner_->setTooltips(std::move(tips)); }
    void focus() override {
        note("focus");
        inner_->focus();
    }
    bool hasFocus() const override { return inner_->hasFocus(); }

private:
    void note(std::string what) const { log_.add(clock_.now(), inner_->id(), std::move(what)); }

    std::unique_ptr<platform::NativeWindow> inner_;
    WindowLog& log_;
    const platform::VirtualClock& clock_;
};

} // namespace shapetest
