#pragma once
// What the forms need of a window system. SdlWindowSystem (platform/sdl) is the real one;
// HeadlessWindowSystem serves tests without a display.
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/Region.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class Cursor { Default, SizeAll }; // MousePointer 0 and 15

struct WindowOptions {
    std::string title;          // for the window class and the window manager's lists
    Size size;                  // px
    bool skipTaskbar = true;    // ShowInTaskbar = False
};

struct Tooltip {
    Rect area;         // px, window coordinates
    std::string text;
};

// One top-level window of the window system. Created hidden.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;
    virtual WindowId id() const = 0;
    virtual void setVisible(bool visible) = 0;
    // Shows the hidden window right under `front`, which stays in front of it while both show
    // and keeps the focus.
    virtual void showBehind(NativeWindow& front) = 0;
    virtual void setBounds(Rect screen) = 0;                 // px, screen coordinates
    virtual Point position() const = 0;                      // px, where the window is now
    // The window's pixels; only what lies in `damage` changed since the last present.
    virtual void present(const Image& frame, const Region& damage) = 0;
    void present(const Image& frame) { present(frame, Region(Rect{0, 0, frame.width, frame.height})); }
    virtual void setOutline(const Region& outline) = 0;      // bounding and input shape
    virtual void setCursor(Cursor cursor) = 0;
    virtual void setIcon(const Image& icon) = 0;             // alpha 0 where transparent
    virtual void setTooltips(std::vector<Tooltip> tips) = 0;
    virtual void focus() = 0;   // activates the window: in front, with the keyboard focus
    virtual bool hasFocus() const = 0;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    virtual std::unique_ptr<NativeWindow> createWindow(const WindowOptions& options) = 0;
    // Blocks until input comes. nullopt: no input will ever come (a drained test queue).
    virtual std::optional<Event> waitEvent() = 0;
    virtual Size screenSize() const = 0;
    // Moves the window with the pointer until the left button is up (dragging by a control).
    virtual void moveLoop(NativeWindow& window) = 0;
};

} // namespace platform
