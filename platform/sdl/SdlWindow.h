#pragma once
#include "platform/WindowSystem.h"
#include "platform/sdl/SdlPtr.h"

#include <optional>
#include <vector>

namespace platform {

class SdlWindowSystem;

// A frameless top-level SDL window on X11, created hidden, without a taskbar button.
// Its outline is the X shape extension's bounding and input shape.
class SdlWindow final : public NativeWindow {
public:
    SdlWindow(SdlWindowSystem& system, const WindowOptions& options);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    WindowId id() const override { return id_; }
    void setVisible(bool visible) override;
    void showBehind(NativeWindow& front) override;
    void setBounds(Rect screen) override;
    Point position() const override;
    using NativeWindow::present;
    void present(const Image& frame, const Region& damage) override;
    void setOutline(const Region& outline) override;
    void setCursor(Cursor cursor) override;
    void setIcon(const Image& icon) override;
    void setTooltips(std::vector<Tooltip> tips) override;
    void focus() override;
    bool hasFocus() const override;

    SDL_Window* sdl() const { return window_.get(); }
    unsigned long xWindow() const; // the current X window
    bool visible() const { return visible_; }
    Cursor cursor() const { return cursor_; }
    const std::vector<Tooltip>& tooltips() const { return tips_; }

private:
    void applyOutline(); // to the current X window, when it is not shaped yet
    void show();         // maps it where it was stacked

    SdlWindowSystem& system_;
    SdlWindowPtr window_;
    WindowId id_ = 0;
    bool visible_ = false;
    bool presented_ = false; // the surface holds a frame
    std::optional<Region> outline_;
    unsigned long shaped_ = 0; // the X window that carries the outline
    Cursor cursor_ = Cursor::Default;
    std::vector<Tooltip> tips_;
};

// Copies the image into the window's surface (clipped to both) and puts it on the screen.
void presentImage(SDL_Window* window, const Image& image, const Region& damage);
inline void presentImage(SDL_Window* window, const Image& image) {
    presentImage(window, image, Region(Rect{0, 0, image.width, image.height}));
}

} // namespace platform
