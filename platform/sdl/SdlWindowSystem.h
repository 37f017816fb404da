#pragma once
#include "platform/TextRenderer.h"
#include "platform/WindowSystem.h"
#include "platform/sdl/KeyUpOrigin.h"
#include "platform/sdl/PendingEvents.h"
#include "platform/sdl/SdlStopWaker.h"
#include "platform/sdl/SdlSubsystem.h"
#include "platform/sdl/SdlTooltip.h"
#include "platform/sdl/TooltipSchedule.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class SdlWindow;
class StopSignal;

// SDL2's video on the X11 driver: windows, input for the forms, the move loop and tooltips.
// waitEvent sleeps in SDL_WaitEvent; it uses a timeout only while a tooltip is due. A held
// key's repeats that wait behind its key-down are dropped, and so are the key-ups that SDL
// makes up when the focus leaves a window.
// Once a stop is requested, waitEvent returns Quit and the move loop ends.
// Losing the X display ends the process with status 1 and one line on stderr.
class SdlWindowSystem final : public WindowSystem {
    struct Key {};

public:
    // nullptr and a one-line reason naming DISPLAY when there is no X display.
    static std::unique_ptr<SdlWindowSystem> open(std::string* error);
    explicit SdlWindowSystem(Key);
    ~SdlWindowSystem() override;
    SdlWindowSystem(const SdlWindowSystem&) = delete;
    SdlWindowSystem& operator=(const SdlWindowSystem&) = delete;

    std::unique_ptr<NativeWindow> createWindow(const WindowOptions& options) override;
    std::optional<Event> waitEvent() override;
    Size screenSize() const override;
    void moveLoop(NativeWindow& window) override;

    void setTextRenderer(TextRenderer* text); // draws the tooltips; none, no tooltips
    void setStopSignal(const StopSignal* stop);
    // An SDL event of this type is handled here, on this thread, and never reaches the forms.
    void onUserEvent(Uint32 type, std::function<void()> handler);
    const SdlTooltip& tooltip() const { return tooltip_; }

    // Called by SdlWindow.
    void enrol(SdlWindow& window);
    void withdraw(SdlWindow& window);
    void visibilityChanged(SdlWindow& window);
    void cursorChanged(SdlWindow& window);
    void tooltipsChanged(SdlWindow& window);
    // The one window kept in front of the others by the window manager (none: nullptr).
    void keepInFront(SdlWindow* window);
    SdlWindow* inFront() const { return inFront_; }
    unsigned long lastUserTime() const;   // X time of the user's last input on our windows
    unsigned long focusedXWindow() const; // ours that holds the focus, 0 if none

private:
    void takeQueued(); // translates every event that SDL has queued
    void handle(const SDL_Event& e);
    void mouseButton(const SDL_MouseButtonEvent& e, bool down);
    void mouseMotion(const SDL_MouseMotionEvent& e);
    void windowEvent(const SDL_WindowEvent& e);
    void updateTooltip();
    void applyCursor(Cursor cursor);
    SdlWindow* find(Uint32 id) const;

    SdlSubsystem video_;
    std::map<WindowId, SdlWindow*> windows_;
    PendingEvents pending_;     // translated, not yet handed out
    KeyUpOrigin keyUps_;
    std::map<Uint32, std::function<void()>> userEvents_;
    std::int16_t held_ = 0;     // mouse buttons down (button::Left | Right | Middle)
    TooltipSchedule schedule_;
    SdlTooltip tooltip_{nullptr};
    TextRenderer* text_ = nullptr;
    SdlCursorPtr arrow_;
    SdlCursorPtr sizeAll_;
    const StopSignal* stop_ = nullptr;
    std::optional<SdlStopWaker> waker_; // ends before video_ quits
    SdlWindow* inFront_ = nullptr;
};

} // namespace platform
