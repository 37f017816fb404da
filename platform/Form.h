#pragma once
#include "platform/Control.h"
#include "platform/Picture.h"
#include "platform/Region.h"
#include "platform/WindowSystem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Toolkit;

struct FormOptions {
    std::string name;                  // window title and class
    Size size;                         // px, the stored size
    std::uint32_t backColor = 0xC0C0C0;// 0xRRGGBB
};

// A frameless top-level window without a taskbar button, with key preview and a persistent
// drawing: its picture unscaled at 0,0 over the back colour, then the visible controls.
class Form {
public:
    Form(Toolkit& toolkit, FormOptions options);
    ~Form(); // destroys the window without raising Unload
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Control& addControl(ControlKind kind, std::string name, Rect place, std::int16_t index = -1);
    Control* control(std::string_view name, std::int16_t index = -1) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    // Life cycle: load creates the window hidden and raises Load; show loads first if needed.
    void load();
    void show();
    void hide() { setVisible(false); }
    void unload(); // raises Unload, then destroys the window
    bool loaded() const { return native_ != nullptr; }
    bool visible() const { return visible_; }
    // Centred on the screen the first time it shows. Shown while another form holds the focus,
    // it opens behind that form; hidden while it holds the focus, it hands the focus on.
    void setVisible(bool visible);
    void focus();
    bool hasFocus() const; // shown and holding the keyboard focus now

    int width() const { return size_.width; }
    int height() const { return size_.height; }
    void setHeight(int px); // the top-left corner stays
    Point position() const { return position_; }

    void setPicture(const Picture& picture);
    const Picture& picture() const { return picture_; }
    PictureDescription pictureDescription() const { return picture_.description(); }
    std::uint32_t drawnPixel(int x, int y) const; // 0xRRGGBB of the persistent drawing (GetPixel)

    void setOutline(const Region& outline); // SetWindowRgn; the window system owns it from now on
    const std::optional<Region>& outline() const { return outline_; }
    void setCursor(Cursor cursor);
    Cursor cursor() const { return cursor_; }
    void setIcon(const Image& icon);

    void refresh(); // forced repaint: every change so far shows before it returns
    const Image& frame() const { return frame_; } // the last frame presented
    std::uint64_t paints() const { return paints_; }

    // Drag support: hands the mouse to the window system's move loop until the left button is up.
    void releaseCapture();
    void moveWithPointer();

    WindowId id() const;
    NativeWindow* native() const { return native_.get(); }
    Toolkit& toolkit() const { return toolkit_; }

    std::function<void()> onLoad;
    std::function<void()> onUnload;
    std::function<void(const MouseArgs&)> onMouseDown; // bare surface only
    std::function<void(const MouseArgs&)> onMouseMove; // bare surface only
    std::function<void()> onDblClick;                  // bare surface only
    std::function<void(std::int16_t key, std::int16_t shift)> onKeyDown;
    std::function<void(std::int16_t key, std::int16_t shift)> onKeyUp;
    std::function<void(const Form&)> onPainted; // after every paint; for tests and tools

    // Called by the toolkit and the controls.
    void deliver(const Event& event);
    // A change inside `area` (window pixels) waits for the next paint.
    void markDirty(Rect area, bool surface = true) {
        dirty_ = true;
        surfaceDirty_ = surfaceDirty_ || surface;
        damage_.unite(area);
    }
    void markAllDirty() { markDirty({0, 0, size_.width, size_.height}); }
    // A picture window is a child window: a new picture or visibility shows at once, also while a
    // handler blocks. It is no forced repaint of the window: the surface's changes still wait.
    void presentChild();
    void paintIfDirty();
    Control* hitTest(int x, int y, bool* bare) const;
    void compose(Image& out) const; // the whole window's pixels, reusing out's buffer

private:
    void paint();
    void updateTooltips();

    Toolkit& toolkit_;
    FormOptions options_;
    std::vector<std::unique_ptr<Control>> controls_; // in the order of stacking, back to front
    std::unique_ptr<NativeWindow> native_;
    Size size_;              // px
    Point position_;         // px, screen
    bool visible_ = false;
    bool shownOnce_ = false;
    bool dirty_ = true;
    bool surfaceDirty_ = true; // a change of the surface (or the size) not painted yet
    Region damage_;            // what changed since the last present
    Picture picture_;
    std::optional<Region> outline_;
    Cursor cursor_ = Cursor::Default;
    Image frame_;
    std::uint64_t paints_ = 0;

    enum class Capture { None, Window, Control, Swallow };
    Capture capture_ = Capture::None;
    Control* captured_ = nullptr;
    Control* pressed_ = nullptr; // for Click
};

} // namespace platform
