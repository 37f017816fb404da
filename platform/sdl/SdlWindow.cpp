#include "platform/sdl/SdlWindow.h"

#include "platform/sdl/SdlWindowSystem.h"
#include "platform/sdl/X11Calls.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

void presentImage(SDL_Window* window, const Image& image, const Region& damage) {
    SDL_Surface* surface = SDL_GetWindowSurface(window); // owned by the window
    if (!surface) return;
    Region visible(Rect{0, 0, std::min(surface->w, image.width), std::min(surface->h, image.height)});
    std::vector<SDL_Rect> rects;
    for (const Rect& r : damage.rects()) {
        Region part(r);
        part.intersect(visible);
        for (const Rect& p : part.rects()) rects.push_back({p.x, p.y, p.width, p.height});
    }
    if (rects.empty()) return;
    const bool lock = SDL_MUSTLOCK(surface);
    if (lock && SDL_LockSurface(surface) != 0) return;
    const int bytes = surface->format->BytesPerPixel;
    for (const SDL_Rect& r : rects)
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888,
                          image.pixels.data() + static_cast<std::size_t>(r.y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(r.x),
                          image.width * 4, surface->format->format,
                          static_cast<std::uint8_t*>(surface->pixels) + r.y * surface->pitch + r.x * bytes, surface->pitch);
    if (lock) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
}

SdlWindow::SdlWindow(SdlWindowSystem& system, const WindowOptions& options) : system_(system) {
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (options.skipTaskbar) flags |= SDL_WINDOW_SKIP_TASKBAR;
    window_.reset(SDL_CreateWindow(options.title.c_str(), 0, 0, std::max(1, options.size.width),
                                   std::max(1, options.size.height), flags));
    if (!window_) throw std::runtime_error(std::string("cannot create a window: ") + SDL_GetError());
    id_ = SDL_GetWindowID(window_.get());
    x11::setClass(window_.get(), "melodrix", "Melodrix");
    system_.enrol(*this);
}

SdlWindow::~SdlWindow() { system_.withdraw(*this); }

unsigned long SdlWindow::xWindow() const { return x11::windowOf(window_.get()); }

void SdlWindow::applyOutline() {
    if (outline_ && xWindow() != shaped_) shaped_ = x11::setShape(window_.get(), *outline_);
}

void SdlWindow::setVisible(bool visible) {
    if (visible) applyOutline(); // never a plain rectangle on the screen
    if (visible == visible_) return;
    if (visible) {
        show();
        return;
    }
    visible_ = false;
    if (system_.inFront() == this) system_.keepInFront(nullptr);
    SDL_HideWindow(window_.get());
    system_.visibilityChanged(*this);
}

void SdlWindow::showBehind(NativeWindow& front) {
    auto* f = dynamic_cast<SdlWindow*>(&front);
    if (visible_ || !f || !f->visible()) {
        setVisible(true);
        return;
    }
    applyOutline();
    if (x11::windowManagerRuns(window_.get())) {
        system_.keepInFront(f);
        x11::setUserTime(window_.get(), 0); // not focused when the window manager maps it
        show();
        return;
    }
    // Mapped under the front window; SDL, which then finds it mapped, hands it the focus.
    const unsigned long focus = x11::inputFocus(window_.get());
    x11::mapBelow(window_.get(), f->sdl());
    show();
    if (x11::inputFocus(window_.get()) != focus) x11::setInputFocus(window_.get(), focus);
}

void SdlWindow::show() {
    visible_ = true;
    SDL_ShowWindow(window_.get()); // returns once the window is mapped
    // The server kept nothing of what was drawn before: put the last frame up at once, so
    // that the window does not stay blank until its expose is handled.
    if (presented_) SDL_UpdateWindowSurface(window_.get());
    system_.visibilityChanged(*this);
}

void SdlWindow::setBounds(Rect screen) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    const int width = std::max(1, screen.width), height = std::max(1, screen.height);
    if (w != width || h != height) SDL_SetWindowSize(window_.get(), width, height);
    if (position() != Point{screen.x, screen.y}) SDL_SetWindowPosition(window_.get(), screen.x, screen.y);
    applyOutline();
}

Point SdlWindow::position() const {
    return x11::position(window_.get()); // SDL learns of a move only when it reads the events
}

void SdlWindow::present(const Image& frame, const Region& damage) {
    presentImage(window_.get(), frame, damage);
    presented_ = true;
    applyOutline(); // in case the surface came with a new X window
}

void SdlWindow::setOutline(const Region& outline) {
    outline_ = outline;
    shaped_ = 0;
    applyOutline();
}

void SdlWindow::setCursor(Cursor cursor) {
    cursor_ = cursor;
    system_.cursorChanged(*this);
}

void SdlWindow::setIcon(const Image& icon) {
    if (icon.width <= 0 || icon.height <= 0) return;
    // SDL reads the pixels while setting the icon; the surface only borrows them.
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()),
                                                             icon.width, icon.height, 32, icon.width * 4,
                                                             SDL_PIXELFORMAT_ARGB8888));
    if (surface) SDL_SetWindowIcon(window_.get(), surface.get());
}

void SdlWindow::setTooltips(std::vector<Tooltip> tips) {
    auto same = [](const Tooltip& a, const Tooltip& b) { return a.area == b.area && a.text == b.text; };
    if (std::equal(tips.begin(), tips.end(), tips_.begin(), tips_.end(), same)) return;
    tips_ = std::move(tips);
    system_.tooltipsChanged(*this);
}

void SdlWindow::focus() {
    if (!visible_) return; // X refuses the focus for an unmapped window
    if (system_.inFront() != this) system_.keepInFront(nullptr); // it may come in front now
    if (x11::windowManagerRuns(window_.get())) {
        // The window manager's way, which it honours unless the user works elsewhere.
        x11::requestActivation(window_.get(), system_.lastUserTime(), system_.focusedXWindow());
    } else {
        x11::raiseAndFocus(window_.get());
    }
}

bool SdlWindow::hasFocus() const { return visible_ && x11::inputFocus(window_.get()) == xWindow(); }

} // namespace platform
