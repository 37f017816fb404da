#include "platform/sdl/X11Calls.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <atomic>
#include <unistd.h>
#include <vector>

namespace platform::x11 {

namespace {

struct Target {
    Display* display = nullptr;
    Window window = 0;
};

Target target(SDL_Window* window) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

int lostDisplay(Display*) {
    static constexpr char line[] = "melodrix: lost the X display\n";
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) {
        const ssize_t n = write(STDERR_FILENO, line, sizeof line - 1);
        (void)n;
    }
    _exit(1); // never back into Xlib, which would print its own message
}

} // namespace

unsigned long windowOf(SDL_Window* window) { return target(window).window; }

void setClass(SDL_Window* window, const std::string& name, const std::string& cls) {
    const Target t = target(window);
    if (!t.display) return;
    std::string n = name, c = cls;
    XClassHint hint{n.data(), c.data()};
    XSetClassHint(t.display, t.window, &hint);
    XFlush(t.display);
}

unsigned long setShape(SDL_Window* window, const Region& outline) {
    const Target t = target(window);
    if (!t.display) return 0;
    std::vector<XRectangle> rects;
    for (const Rect& r : outline.rects())
        rects.push_back({static_cast<short>(r.x), static_cast<short>(r.y), static_cast<unsigned short>(r.width),
                         static_cast<unsigned short>(r.height)});
    for (int kind : {ShapeBounding, ShapeInput})
        XShapeCombineRectangles(t.display, t.window, kind, 0, 0, rects.data(), static_cast<int>(rects.size()),
                                ShapeSet, Unsorted);
    XFlush(t.display);
    return t.window;
}

Point position(SDL_Window* window) {
    const Target t = target(window);
    Point p;
    if (!t.display) {
        SDL_GetWindowPosition(window, &p.x, &p.y);
        return p;
    }
    Window child = 0;
    XTranslateCoordinates(t.display, t.window, DefaultRootWindow(t.display), 0, 0, &p.x, &p.y, &child);
    return p;
}

bool pointer(SDL_Window* window, Point& screen) {
    const Target t = target(window);
    if (!t.display) return false;
    Window root = 0, child = 0;
    int wx = 0, wy = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(t.display, DefaultRootWindow(t.display), &root, &child, &screen.x, &screen.y, &wx, &wy, &mask))
        return false;
    return (mask & Button1Mask) != 0;
}

unsigned long inputFocus(SDL_Window* window) {
    const Target t = target(window);
    Window focus = 0;
    int revert = 0;
    if (t.display) XGetInputFocus(t.display, &focus, &revert);
    return focus;
}

void setInputFocus(SDL_Window* window, unsigned long focus) {
    const Target t = target(window);
    if (!t.display) return;
    XSetInputFocus(t.display, focus, RevertToParent, CurrentTime);
    XFlush(t.display);
}

void exitWhenDisplayLost() { XSetIOErrorHandler(&lostDisplay); }

} // namespace platform::x11
