/*
 * Keeps in memory what a real display would take: each window stores the last values set on it,
 * and the system stores the events still to come, the stacking order and the focus. A test
 * schedules input and drag steps first, lets the program under test call the NativeWindow and
 * WindowSystem interfaces, then reads the results through the plain getters. Ids link the two
 * classes, and 0 stands for no window.
 */
#pragma once
// A window system without a display, for tests: input is scheduled at virtual times and waits
// in the queue like real input; windows keep what was presented to them.
#include "platform/VirtualClock.h"
#include "platform/WindowSystem.h"

#include <cstdint>
#include <map>
#include <vector>

namespace platform {

class HeadlessWindowSystem;

// One window's recorded state. Calls that concern only this window just store their argument;
// those that touch stacking or focus also change the system's lists.
class HeadlessWindow final : public NativeWindow {
public:
    HeadlessWindow(HeadlessWindowSystem& system, WindowId id, WindowOptions options)
        : system_(system), id_(id), options_(std::move(options)) {}
    ~HeadlessWindow() override;
    WindowId id() const override { return id_; }
    void setVisible(bool visible) override;
    void showBehind(NativeWindow& front) override;
    void setBounds(Rect screen) override { bounds_ = screen; }
    Point position() const override { return {bounds_.x, bounds_.y}; }
    using NativeWindow::present;
    // Keeps a copy of the latest frame and damage only; the counter shows how many presents came
    // before.
    void present(const Image& frame, const Region& damage) override {
        frame_ = frame;
        damage_ = damage;
        ++presents_;
    }
    void setOutline(const Region& outline) override { outline_ = outline; hasOutline_ = true; }
    void setCursor(Cursor cursor) override { cursor_ = cursor; }
    void setIcon(const Image& icon) override { icon_ = icon; }
    void setTooltips(std::vector<Tooltip> tips) override { tooltips_ = std::move(tips); }
    void focus() override;
    bool hasFocus() const override;

    bool visible() const { return visible_; }
    Rect bounds() const { return bounds_; }
    const Image& frame() const { return frame_; }
    int presents() const { return presents_; }
    const Region& lastDamage() const { return damage_; }
    // Null until the first setOutline, so a window that never got an outline differs from one
    // given an empty region.
    const Region* outline() const { return hasOutline_ ? &outline_ : nullptr; }
    Cursor cursor() const { return cursor_; }
    const Image& icon() const { return icon_; }
    const std::vector<Tooltip>& tooltips() const { return tooltips_; }
    const WindowOptions& options() const { return options_; }

private:
    // Used until the destructor has run, so the system must outlive the window.
    HeadlessWindowSystem& system_;
    WindowId id_;
    WindowOptions options_;
    bool visible_ = false;
    Rect bounds_;
    Image frame_;
    int presents_ = 0;
    Region damage_;
    Region outline_;
    bool hasOutline_ = false;
    Cursor cursor_ = Cursor::Default;
    Image icon_;
    std::vector<Tooltip> tooltips_;
};

// Owns the queue and the order of the windows, but not the windows: createWindow hands ownership
// to the caller.
class HeadlessWindowSystem final : public WindowSystem {
public:
    explicit HeadlessWindowSystem(VirtualClock& clock, Size screen = {1280, 1024});

    std::unique_ptr<NativeWindow> createWindow(const WindowOptions& options) override;
    std::optional<Event> waitEvent() override;
    Size screenSize() const override { return screen_; }
    void moveLoop(NativeWindow& window) override;

    // Input arrives at virtual time `at` (ms); earlier times and equal times keep their order.
    void post(std::uint64_t at, Event event);
    void mouseDown(WindowId w, int x, int y, std::uint64_t at, std::int16_t button = button::Left);
    void mouseUp(WindowId w, int x, int y, std::uint64_t at, std::int16_t button = button::Left);
    void mouseMove(WindowId w, int x, int y, std::uint64_t at, std::int16_t buttons = 0);
    void click(WindowId w, int x, int y, std::uint64_t at, std::int16_t button = button::Left);
    void keyDown(WindowId w, std::int16_t key, std::uint64_t at, std::int16_t shift = 0);
    void keyUp(WindowId w, std::int16_t key, std::uint64_t at, std::int16_t shift = 0);
    void quit(std::uint64_t at);
    bool pending() const { return !queue_.empty(); }

    // The pointer's path while a move loop runs: each step moves by (dx, dy) after `ms`.
    struct DragStep {
        int dx = 0;     // px
        int dy = 0;     // px
        int ms = 10;    // ms
        bool leftDown = true;
    };
    // Replaces any steps not yet used; the next moveLoop consumes them.
    void scriptDrag(std::vector<DragStep> steps) { drag_ = std::move(steps); }
    int moveLoops() const { return moveLoops_; }

    // Null for an id that was never given out or whose window has been destroyed.
    HeadlessWindow* window(WindowId id) const;
    WindowId focused() const { return focused_; }
    const std::vector<WindowId>& stacking() const { return stacking_; } // shown windows, bottom first

private:
    // Lets a window keep the map, stacking and focus current without public setters.
    friend class HeadlessWindow;
    VirtualClock& clock_;
    Size screen_;
    // Starts at 1, which leaves 0 free for "nobody has the focus".
    WindowId nextId_ = 1;
    // Not owning: an entry is added by createWindow and removed by the window's destructor.
    std::map<WindowId, HeadlessWindow*> windows_;
    std::multimap<std::uint64_t, Event> queue_; // by time; equal keys keep insertion order
    std::vector<DragStep> drag_;
    int moveLoops_ = 0;
    WindowId focused_ = 0;
    std::vector<WindowId> stacking_;
};

} // namespace platform
