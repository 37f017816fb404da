#pragma once
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/TextRenderer.h"
#include "platform/sdl/SdlPtr.h"

#include <string>

namespace platform {

// The one tooltip window: the text on a pale yellow box with a dark border, below the pointer.
class SdlTooltip {
public:
    static constexpr std::uint32_t paper = 0xFFFFFFE1u; // ARGB
    static constexpr std::uint32_t ink = 0x000000u;     // RGB
    static constexpr std::uint32_t border = 0xFF404040u;
    static constexpr int below = 20; // px between the pointer and the tip

    explicit SdlTooltip(TextRenderer* text) : text_(text) {}
    void show(const std::string& text, Point pointer, Size screen);
    void hide();
    void repaint(); // after an expose
    bool visible() const { return visible_; }
    WindowId id() const { return window_ ? SDL_GetWindowID(window_.get()) : 0; }
    const std::string& text() const { return shownText_; }

    static Image draw(const Image& textImage); // the box around the rendered text

private:
    TextRenderer* text_;
    SdlWindowPtr window_;
    bool visible_ = false;
    std::string shownText_;
    Image box_;
};

} // namespace platform
