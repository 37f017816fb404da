/*
 * Runs windows that exist only as records, driven by scripted input on a virtual clock. The post
 * helpers fill a queue ordered by time; waitEvent takes the earliest entry and moves the clock to
 * it, so a test runs without real waiting. Windows and system share state: each window edits the
 * system's id map, stacking list and focus directly as it is shown, focused or destroyed.
 */
#include "platform/HeadlessWindowSystem.h"

#include <algorithm>

namespace platform {

// The system keeps a plain pointer to each window, so the entry must go with the window. This
// needs the system to be still alive: it has to outlive its windows.
HeadlessWindow::~HeadlessWindow() {
    system_.windows_.erase(id_);
    std::erase(system_.stacking_, id_);
    if (system_.focused_ == id_) system_.focused_ = 0;
}

void HeadlessWindow::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    std::erase(system_.stacking_, id_);
    if (visible) {
        system_.stacking_.push_back(id_);
    } else if (system_.focused_ == id_) {
        system_.focused_ = 0; // as on X, the focus of a hidden window goes to nobody
    }
}

void HeadlessWindow::showBehind(NativeWindow& front) {
    if (visible_) return;
    visible_ = true;
    auto& s = system_.stacking_;
    // The list runs bottom first, so inserting before front puts this window just below it: {1, 2}
    // with front 2 and id 3 becomes {1, 3, 2}.
    s.insert(std::find(s.begin(), s.end(), front.id()), id_); // at the top when front is not shown
}

void HeadlessWindow::focus() {
    system_.focused_ = id_;
    if (visible_) { // raised
        std::erase(system_.stacking_, id_);
        system_.stacking_.push_back(id_);
    }
}

bool HeadlessWindow::hasFocus() const { return system_.focused_ == id_; }

HeadlessWindowSystem::HeadlessWindowSystem(VirtualClock& clock, Size screen) : clock_(clock), screen_(screen) {}

std::unique_ptr<NativeWindow> HeadlessWindowSystem::createWindow(const WindowOptions& options) {
    auto w = std::make_unique<HeadlessWindow>(*this, nextId_++, options);
    w->setBounds({0, 0, options.size.width, options.size.height});
    windows_[w->id()] = w.get();
    return w;
}

std::optional<Event> HeadlessWindowSystem::waitEvent() {
    if (queue_.empty()) return std::nullopt;
    auto it = queue_.begin();
    clock_.advanceTo(it->first); // idle until the input arrives; earlier input waited in the queue
    // Copied before the erase, which ends the life of the queue's entry.
    Event e = it->second;
    queue_.erase(it);
    return e;
}

void HeadlessWindowSystem::moveLoop(NativeWindow& window) {
    ++moveLoops_;
    Point start = window.position();
    Rect bounds{start.x, start.y, 0, 0};
    if (auto* w = this->window(window.id())) bounds = w->bounds();
    Point at = start;
    for (const DragStep& s : drag_) {
        // Time passes before the button is looked at, so a release step costs its ms but moves
        // nothing.
        clock_.advanceTo(clock_.now() + static_cast<std::uint64_t>(s.ms));
        if (!s.leftDown) break;
        at.x += s.dx;
        at.y += s.dy;
        window.setBounds({at.x, at.y, bounds.width, bounds.height});
    }
    // A script serves one loop; without a new one the next loop ends at once.
    drag_.clear();
}

void HeadlessWindowSystem::post(std::uint64_t at, Event event) { queue_.emplace(at, event); }

void HeadlessWindowSystem::mouseDown(WindowId w, int x, int y, std::uint64_t at, std::int16_t b) {
    post(at, {EventType::MouseDown, w, x, y, b, b, 0, 0});
}

void HeadlessWindowSystem::mouseUp(WindowId w, int x, int y, std::uint64_t at, std::int16_t b) {
    post(at, {EventType::MouseUp, w, x, y, b, 0, 0, 0});
}

void HeadlessWindowSystem::mouseMove(WindowId w, int x, int y, std::uint64_t at, std::int16_t buttons) {
    post(at, {EventType::MouseMove, w, x, y, 0, buttons, 0, 0});
}

void HeadlessWindowSystem::click(WindowId w, int x, int y, std::uint64_t at, std::int16_t b) {
    // Both events share one time, and the queue's insertion order keeps the press first.
    mouseDown(w, x, y, at, b);
    mouseUp(w, x, y, at, b);
}

void HeadlessWindowSystem::keyDown(WindowId w, std::int16_t key, std::uint64_t at, std::int16_t shift) {
    post(at, {EventType::KeyDown, w, 0, 0, 0, 0, shift, key});
}

void HeadlessWindowSystem::keyUp(WindowId w, std::int16_t key, std::uint64_t at, std::int16_t shift) {
    post(at, {EventType::KeyUp, w, 0, 0, 0, 0, shift, key});
}

void HeadlessWindowSystem::quit(std::uint64_t at) { post(at, {EventType::Quit, 0, 0, 0, 0, 0, 0, 0}); }

HeadlessWindow* HeadlessWindowSystem::window(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second;
}

} // namespace platform
