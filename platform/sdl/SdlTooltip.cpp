/*
 * Blends a tip's rendered text onto a padded box and shows it in a window that is made at the
 * first show and reused afterwards. show keeps the box in box_, from which repaint draws it again
 * after an expose. visible_ turns true only once the window exists, so repaint and hide can use
 * window_ on the strength of that flag.
 */
#include "platform/sdl/SdlTooltip.h"

#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/X11Calls.h"

#include <algorithm>

namespace platform {

Image SdlTooltip::draw(const Image& textImage) {
    constexpr int padX = 4, padY = 2; // px
    Image box(textImage.width + 2 * padX, textImage.height + 2 * padY, paper);
    for (int y = 0; y < textImage.height; ++y)
        for (int x = 0; x < textImage.width; ++x) {
            const std::uint32_t t = textImage.at(x, y), a = t >> 24;
            std::uint32_t& d = box.at(x + padX, y + padY);
            // Blends one channel of the text over the box; the 127 rounds to nearest. Paper blue
            // 225 under black ink at alpha 128 gives (225 * 127 + 127) / 255 = 112.
            auto mix = [&](int shift) {
                const std::uint32_t s = (t >> shift) & 0xFF, b = (d >> shift) & 0xFF;
                return ((s * a + b * (255 - a) + 127) / 255) << shift;
            };
            d = 0xFF000000u | mix(16) | mix(8) | mix(0);
        }
    for (int x = 0; x < box.width; ++x) box.at(x, 0) = box.at(x, box.height - 1) = border;
    for (int y = 0; y < box.height; ++y) box.at(0, y) = box.at(box.width - 1, y) = border;
    return box;
}

void SdlTooltip::show(const std::string& text, Point pointer, Size screen) {
    if (!text_) return;
    std::optional<Image> rendered = text_->render(text, Font{"Sans", 9, false}, ink);
    if (!rendered || rendered->width == 0) return;
    box_ = draw(*rendered);
    const Image& box = box_;
    if (!window_) {
        window_.reset(SDL_CreateWindow("tooltip", 0, 0, box.width, box.height,
                                       SDL_WINDOW_HIDDEN | SDL_WINDOW_TOOLTIP | SDL_WINDOW_BORDERLESS |
                                           SDL_WINDOW_SKIP_TASKBAR));
        if (!window_) return;
        x11::setClass(window_.get(), "melodrix", "Melodrix");
    }
    SDL_SetWindowSize(window_.get(), box.width, box.height);
    // The inner max keeps clamp's upper bound from falling below 0 when the box is wider than the
    // screen.
    const int x = std::clamp(pointer.x, 0, std::max(0, screen.width - box.width));
    int y = pointer.y + below;
    // A tip that would run off the bottom goes above the pointer: height 768, pointer 750 and box
    // 18 make 788, so y becomes 728.
    if (y + box.height > screen.height) y = std::max(0, pointer.y - box.height - 4);
    SDL_SetWindowPosition(window_.get(), x, y);
    presentImage(window_.get(), box);
    if (!visible_) {
        // Without a window manager SDL gives a window it shows the focus: the tip gives it back.
        const unsigned long focus = x11::inputFocus(window_.get());
        SDL_ShowWindow(window_.get());
        if (x11::inputFocus(window_.get()) != focus) x11::setInputFocus(window_.get(), focus);
    }
    // Drawn again now that the window is mapped, since X need not keep what was drawn while it was
    // hidden.
    presentImage(window_.get(), box);
    visible_ = true;
    shownText_ = text;
}

void SdlTooltip::repaint() {
    if (visible_) presentImage(window_.get(), box_);
}

void SdlTooltip::hide() {
    if (!visible_) return;
    SDL_HideWindow(window_.get());
    visible_ = false;
    shownText_.clear();
}

} // namespace platform
