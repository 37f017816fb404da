/*
 * Turns SDL's queue into events for the forms and runs the tooltip from the same stream. waitEvent
 * drains SDL through takeQueued, handle translates what it finds into pending_, and each call
 * hands out one event from there. Key presses, buttons and motion also feed schedule_, after which
 * updateTooltip brings the tooltip window in line with it. windows_ holds bare pointers that
 * SdlWindow adds with enrol and removes with withdraw, so input for an id that is not listed finds
 * no window and is dropped.
 */
#include "platform/sdl/SdlWindowSystem.h"

#include "platform/StopSignal.h"
#include "platform/sdl/KeyUpOrigin.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/VirtualKey.h"

#include "platform/sdl/X11Calls.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Other buttons give 0, on which mouseButton ignores the event.
std::int16_t buttonBit(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return button::Left;
    case SDL_BUTTON_RIGHT: return button::Right;
    case SDL_BUTTON_MIDDLE: return button::Middle;
    default: return 0;
    }
}

std::int16_t buttonMask(Uint32 sdlState) {
    std::int16_t held = 0;
    if (sdlState & SDL_BUTTON_LMASK) held |= button::Left;
    if (sdlState & SDL_BUTTON_RMASK) held |= button::Right;
    if (sdlState & SDL_BUTTON_MMASK) held |= button::Middle;
    return held;
}

// Left and right modifier keys count alike, as each of these KMOD masks covers both sides.
std::int16_t shiftState(Uint16 mod) {
    std::int16_t s = 0;
    if (mod & KMOD_SHIFT) s |= shift::Shift;
    if (mod & KMOD_CTRL) s |= shift::Ctrl;
    if (mod & KMOD_ALT) s |= shift::Alt;
    return s;
}

} // namespace

std::unique_ptr<SdlWindowSystem> SdlWindowSystem::open(std::string* error) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        if (error) *error = "cannot open the X display: DISPLAY is not set";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11"); // an SDL_VIDEODRIVER in the environment wins
    SDL_SetHint(SDL_HINT_APP_NAME, "Melodrix");
    // A window surface with acceleration would recreate the X window and lose its shape.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1"); // the click that activates counts
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "2"); // px, as the desktop's 4 x 4 box
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The constructor starts SDL's video, so the hints that choose and tune the driver have to be
    // set before this line.
    auto system = std::make_unique<SdlWindowSystem>(Key{});
    if (!system->video_.ok()) {
        if (error) *error = std::string("cannot open the X display DISPLAY=") + display + ": " + SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // The environment can still have picked another driver, and the x11 calls made on the windows
    // need an X display behind them.
    if (!driver || std::strcmp(driver, "x11") != 0) {
        if (error) *error = std::string("needs the X11 video driver, got ") + (driver ? driver : "none") +
                            " (DISPLAY=" + display + ")";
        return nullptr;
    }
    SDL_StopTextInput(); // key codes only; no input method
    x11::exitWhenDisplayLost(); // after SDL's video start, so that no handler of its own replaces it
    KeyUpOrigin::watchXEvents();
    return system;
}

SdlWindowSystem::SdlWindowSystem(Key) : video_(SDL_INIT_VIDEO) {}

SdlWindowSystem::~SdlWindowSystem() = default;

std::unique_ptr<NativeWindow> SdlWindowSystem::createWindow(const WindowOptions& options) {
    return std::make_unique<SdlWindow>(*this, options);
}

// Assigning a fresh SdlTooltip also drops the old window, so the next show makes a new one with
// the new renderer.
void SdlWindowSystem::setTextRenderer(TextRenderer* text) {
    tooltip_.hide();
    tooltip_ = SdlTooltip(text);
}

// The signal is borrowed and must outlive its use here, as waitEvent and moveLoop read it. The old
// waker goes first, so that its thread has ended before another signal is watched.
void SdlWindowSystem::setStopSignal(const StopSignal* stop) {
    waker_.reset();
    stop_ = stop;
    if (stop_) waker_.emplace(*stop_);
}

// A second handler for a type replaces the first; an empty one removes the entry.
void SdlWindowSystem::onUserEvent(Uint32 type, std::function<void()> handler) {
    if (handler) {
        userEvents_[type] = std::move(handler);
    } else {
        userEvents_.erase(type);
    }
}

// Measures display 0 alone, and gives a default Size when SDL cannot tell its bounds.
Size SdlWindowSystem::screenSize() const {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(0, &r) != 0) return {};
    return {r.w, r.h};
}

void SdlWindowSystem::enrol(SdlWindow& window) { windows_[window.id()] = &window; }

// Called from ~SdlWindow while the SDL window still exists. It clears the front pointer, the table
// entry, the events still pending for the window and its tip, so that nothing here refers to it
// afterwards.
void SdlWindowSystem::withdraw(SdlWindow& window) {
    if (inFront_ == &window) inFront_ = nullptr;
    windows_.erase(window.id());
    pending_.dropWindow(window.id());
    visibilityChanged(window);
}

// Runs on showing as well as hiding: either way a tip due or shown for this window is cancelled,
// and the next motion over an area starts a new rest.
void SdlWindowSystem::visibilityChanged(SdlWindow& window) {
    if (schedule_.window() == window.id()) schedule_.leave();
    updateTooltip();
}

// A scheduled tip names its area by index in the window's list, so it cannot outlast a change of
// that list.
void SdlWindowSystem::tooltipsChanged(SdlWindow& window) { visibilityChanged(window); }

// Takes effect now only when the pointer is over the window; otherwise the ENTER event applies it
// later.
void SdlWindowSystem::cursorChanged(SdlWindow& window) {
    if (SDL_GetMouseFocus() == window.sdl()) applyCursor(window.cursor());
}

// Each cursor is created at its first use and kept. Anything but SizeAll gets the arrow.
void SdlWindowSystem::applyCursor(Cursor cursor) {
    SdlCursorPtr& c = cursor == Cursor::SizeAll ? sizeAll_ : arrow_;
    if (!c) c.reset(SDL_CreateSystemCursor(cursor == Cursor::SizeAll ? SDL_SYSTEM_CURSOR_SIZEALL : SDL_SYSTEM_CURSOR_ARROW));
    if (c) SDL_SetCursor(c.get()); // SDL shows it at once
}

SdlWindow* SdlWindowSystem::find(Uint32 id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second;
}

// Pumps once, then takes events with SDL_PeepEvents, which does not pump by itself.
void SdlWindowSystem::takeQueued() {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(e);
}

std::optional<Event> SdlWindowSystem::waitEvent() {
    for (;;) {
        // Tested ahead of pending_, so a stop overtakes input that is still waiting.
        if (stop_ && stop_->requested()) return Event{EventType::Quit};
        // Everything SDL holds first, so that a held key's repeats, queued while the program
        // was busy, join the key-down that waits.
        takeQueued();
        if (!pending_.empty()) return pending_.pop();
        SDL_Event e;
        // With a tip due at 1500 ms and now at 1200, the wait lasts at most 300 ms. After a
        // timeout the loop comes round, finds the time reached and lets tick move the schedule on.
        if (std::optional<std::uint64_t> due = schedule_.deadline()) {
            const std::uint64_t now = SDL_GetTicks64();
            if (now >= *due) {
                schedule_.tick(now);
                updateTooltip();
                continue;
            }
            if (!SDL_WaitEventTimeout(&e, static_cast<int>(*due - now))) continue;
        } else if (!SDL_WaitEvent(&e)) {
            return std::nullopt; // the event queue is gone
        }
        // Translated but not returned yet: the next round first gathers what has queued up behind
        // it.
        handle(e);
    }
}

void SdlWindowSystem::handle(const SDL_Event& e) {
    SDL_Event after[32];
    int queued = 0;
    // A key-up is judged by the events behind it, so up to 32 are peeked at and left in the queue.
    // An error gives -1, which counts as none.
    if (e.type == SDL_KEYUP) queued = std::max(0, SDL_PeepEvents(after, 32, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT));
    // keyUps_ gets to see each event, not just key-ups, so this call stands ahead of the switch
    // and its early returns.
    const bool madeUp = keyUps_.madeUp(e, {after, static_cast<std::size_t>(queued)});
    switch (e.type) {
    case SDL_QUIT:
        pending_.push({EventType::Quit});
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
        return;
    case SDL_MOUSEMOTION:
        mouseMotion(e.motion);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.type == SDL_KEYDOWN) {
            // Comes before the window lookup, so a key hides the tip whichever window it went to.
            schedule_.press();
            updateTooltip();
        }
        if (!find(e.key.windowID)) return;
        if (madeUp) return; // the focus left with the key down: the release happens elsewhere
        Event out{e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp, e.key.windowID};
        out.key = virtualKey(e.key.keysym.sym, e.key.keysym.mod);
        out.shift = shiftState(e.key.keysym.mod);
        out.buttons = held_;
        // The flag marks an auto-repeat, which pending_ may drop while its key-down still waits.
        pending_.push(out, e.type == SDL_KEYDOWN && e.key.repeat != 0);
        return;
    }
    case SDL_WINDOWEVENT:
        windowEvent(e.window);
        return;
    default:
        if (auto it = userEvents_.find(e.type); it != userEvents_.end()) it->second();
        return;
    }
}

void SdlWindowSystem::mouseButton(const SDL_MouseButtonEvent& e, bool down) {
    const std::int16_t bit = buttonBit(e.button);
    if (!bit) return;
    // Updated before the window lookup, so that a release over an unlisted window still counts.
    // The event carries the state after the change: Right pressed while Left is down reports both.
    held_ = static_cast<std::int16_t>(down ? (held_ | bit) : (held_ & ~bit));
    if (down) {
        schedule_.press();
        updateTooltip();
    }
    if (!find(e.windowID)) return;
    Event out{down ? EventType::MouseDown : EventType::MouseUp, e.windowID, e.x, e.y, bit, held_};
    out.shift = shiftState(static_cast<Uint16>(SDL_GetModState()));
    pending_.push(out);
    // SDL counts clicks in a row: the second sends MouseDown and then DoubleClick, the third
    // MouseDown alone, the fourth both again.
    if (down && e.clicks >= 2 && e.clicks % 2 == 0) {
        out.type = EventType::DoubleClick;
        pending_.push(out);
    }
}

void SdlWindowSystem::mouseMotion(const SDL_MouseMotionEvent& e) {
    // The state in the motion event replaces held_, which puts it right if a press or release
    // never arrived.
    held_ = buttonMask(e.state);
    SdlWindow* window = find(e.windowID);
    if (!window) return;
    std::optional<TooltipSchedule::Tip> tip;
    if (!held_) {
        const auto& tips = window->tooltips();
        // Searched from the end, so where areas overlap the later one wins. With a button held the
        // search is skipped, and the empty tip cancels the one scheduled.
        for (int i = static_cast<int>(tips.size()) - 1; i >= 0 && !tip; --i)
            if (tips[static_cast<std::size_t>(i)].area.contains(e.x, e.y)) {
                Point at;
                SDL_GetWindowPosition(window->sdl(), &at.x, &at.y);
                // The anchor is in screen coordinates: a window at 100, 50 with the pointer at 20,
                // 10 inside it gives 120, 60.
                tip = TooltipSchedule::Tip{e.windowID, i, tips[static_cast<std::size_t>(i)].text, {at.x + e.x, at.y + e.y}};
            }
    }
    schedule_.pointerAt(std::move(tip), SDL_GetTicks64());
    updateTooltip();
    Event out{EventType::MouseMove, e.windowID, e.x, e.y, 0, held_};
    out.shift = shiftState(static_cast<Uint16>(SDL_GetModState()));
    pending_.push(out);
}

void SdlWindowSystem::windowEvent(const SDL_WindowEvent& e) {
    // The tooltip's window is not in windows_, so its exposes have to be answered before the
    // lookup.
    if (e.windowID == tooltip_.id()) {
        if (e.event == SDL_WINDOWEVENT_EXPOSED) tooltip_.repaint();
        return;
    }
    SdlWindow* window = find(e.windowID);
    if (!window) return;
    switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
        pending_.push({EventType::Expose, e.windowID});
        break;
    case SDL_WINDOWEVENT_ENTER:
        applyCursor(window->cursor());
        break;
    case SDL_WINDOWEVENT_LEAVE:
        if (schedule_.window() == e.windowID) schedule_.leave();
        updateTooltip();
        break;
    case SDL_WINDOWEVENT_CLOSE: // the window manager's close: end as when told to stop
        pending_.push({EventType::Quit});
        break;
    default:
        break;
    }
}

// Cheap enough to call after each input: hide returns early when nothing is visible, and show runs
// only for a hidden tip or a changed text.
void SdlWindowSystem::updateTooltip() {
    const TooltipSchedule::Tip* tip = schedule_.shown();
    if (!tip) {
        tooltip_.hide();
    } else if (!tooltip_.visible() || tooltip_.text() != tip->text) {
        tooltip_.show(tip->text, tip->anchor, screenSize());
    }
}

// Blocks until the button is released or a stop is requested. It asks X for the pointer about
// every 8 ms rather than reading SDL's events, so those wait for the next waitEvent.
void SdlWindowSystem::moveLoop(NativeWindow& native) {
    SdlWindow* window = find(native.id());
    if (!window) return;
    Point start, at;
    if (!x11::pointer(window->sdl(), start)) return; // released already: a click, not a drag
    const Point origin = window->position();
    Point last = start;
    for (;;) {
        SDL_Delay(8);
        if (stop_ && stop_->requested()) return;
        // The window stays where the last read with the button down left it: the pointer may
        // have gone on since the release.
        if (!x11::pointer(window->sdl(), at)) return;
        if (at != last) {
            // Measured from the start of the drag, so errors do not add up: origin 100, start 300
            // and pointer 320 put the window at 120.
            SDL_SetWindowPosition(window->sdl(), origin.x + at.x - start.x, origin.y + at.y - start.y);
            last = at;
        }
    }
}

// The old window gives up its place before the new one takes it, so two are not held on top
// together.
void SdlWindowSystem::keepInFront(SdlWindow* window) {
    if (window == inFront_) return;
    if (inFront_) SDL_SetWindowAlwaysOnTop(inFront_->sdl(), SDL_FALSE);
    inFront_ = window;
    if (inFront_) SDL_SetWindowAlwaysOnTop(inFront_->sdl(), SDL_TRUE); // _NET_WM_STATE_ABOVE
}

unsigned long SdlWindowSystem::lastUserTime() const {
    unsigned long latest = 0;
    for (const auto& [id, w] : windows_) latest = std::max(latest, x11::userTime(w->sdl()));
    return latest;
}

unsigned long SdlWindowSystem::focusedXWindow() const {
    for (const auto& [id, w] : windows_)
        if (w->hasFocus()) return w->xWindow();
    return 0;
}

} // namespace platform
