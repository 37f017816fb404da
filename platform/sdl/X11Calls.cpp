/*
 * Talks to the X server directly about windows that SDL created: their shape, stacking, focus,
 * pointer and window manager properties. Each call that takes an SDL window looks up its display
 * and X window afresh through target, so no X handle is kept between calls. Without X11 the calls
 * do nothing, give 0 or false, or in position's case ask SDL instead. Those that only send
 * requests end with a flush or a sync, because Xlib may otherwise hold the requests in its buffer.
 */
#include "platform/sdl/X11Calls.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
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

// An empty Target, given for a null window or a video driver other than X11, is what the callers
// test for.
Target target(SDL_Window* window) {
    SDL_SysWMinfo info{};
    // SDL_GetWindowWMInfo reads the version to check the caller's struct layout, so it must be set
    // before the call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

// Xlib calls this when the connection breaks. Leaving through _exit skips atexit handlers and
// static destructors, so none of them can touch the dead display.
int lostDisplay(Display*) {
    static constexpr char line[] = "melodrix: lost the X display\n";
    static std::atomic<bool> said{false};
    // The exchange lets just the first caller print, should several threads arrive here.
    if (!said.exchange(true)) {
        const ssize_t n = write(STDERR_FILENO, line, sizeof line - 1);
        (void)n;
    }
    _exit(1); // never back into Xlib, which would print its own message
}

// The first CARDINAL or WINDOW of a 32-bit property; 0 when it has none.
unsigned long firstLong(Display* display, Window w, const char* property, Atom type) {
    Atom got = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long value = 0;
    // Xlib hands back 32-bit items as an array of unsigned long, even where that type is 64 bits
    // wide, hence the cast below. The length of 1 asks for a single item.
    if (XGetWindowProperty(display, w, XInternAtom(display, property, False), 0, 1, False, type, &got, &format, &count,
                           &after, &data) == Success && data && format == 32 && count == 1)
        value = *reinterpret_cast<const unsigned long*>(data);
    if (data) XFree(data);
    return value;
}

} // namespace

unsigned long windowOf(SDL_Window* window) { return target(window).window; }

void setClass(SDL_Window* window, const std::string& name, const std::string& cls) {
    const Target t = target(window);
    if (!t.display) return;
    // XClassHint wants writable char pointers, so the const strings are copied first.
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
    // The input shape is set too, so clicks outside the outline reach what lies beneath. An
    // outline without rectangles leaves the window with nothing visible or clickable.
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
    // Translating the window's own (0, 0) to the root also counts the offset inside a frame that a
    // window manager may have put around it.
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
    // A false result means the pointer is on another X screen, so the button state is not
    // considered.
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

bool windowManagerRuns(SDL_Window* window) {
    const Target t = target(window);
    if (!t.display) return false;
    // The check window names itself while the window manager that made it lives.
    const Window check = firstLong(t.display, DefaultRootWindow(t.display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    // A window manager that died can leave its property on the root, so the root's word alone is
    // not enough.
    return check != 0 && firstLong(t.display, check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) == check;
}

void requestActivation(SDL_Window* window, unsigned long userTime, unsigned long currentActive) {
    const Target t = target(window);
    if (!t.display) return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = t.window;
    e.xclient.message_type = XInternAtom(t.display, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1; // source indication: an application
    e.xclient.data.l[1] = static_cast<long>(userTime);
    e.xclient.data.l[2] = static_cast<long>(currentActive);
    // The message goes to the root with these masks so that the window manager, which selects for
    // them there, receives it and decides whether to activate the window.
    XSendEvent(t.display, DefaultRootWindow(t.display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(t.display);
}

void raiseAndFocus(SDL_Window* window) {
    const Target t = target(window);
    if (!t.display) return;
    XRaiseWindow(t.display, t.window);
    XSetInputFocus(t.display, t.window, RevertToParent, CurrentTime);
    XFlush(t.display);
}

unsigned long userTime(SDL_Window* window) {
    const Target t = target(window);
    return t.display ? firstLong(t.display, t.window, "_NET_WM_USER_TIME", XA_CARDINAL) : 0;
}

void setUserTime(SDL_Window* window, unsigned long time) {
    const Target t = target(window);
    if (!t.display) return;
    // Xlib reads format 32 data as long, so the value must have that type even though only 32 bits
    // of it are sent.
    const long value = static_cast<long>(time);
    XChangeProperty(t.display, t.window, XInternAtom(t.display, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
    XFlush(t.display);
}

void mapBelow(SDL_Window* window, SDL_Window* front) {
    const Target t = target(window), f = target(front);
    if (!t.display || !f.display) return;
    auto parent = [&](Window w) {
        Window root = 0, up = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(t.display, w, &root, &up, &children, &n)) return Window{0};
        if (children) XFree(children);
        return up;
    };
    if (parent(t.window) == parent(f.window)) { // siblings: else the request would be an error
        XWindowChanges below{};
        below.sibling = f.window;
        below.stack_mode = Below;
        XConfigureWindow(t.display, t.window, CWSibling | CWStackMode, &below);
    }
    XMapWindow(t.display, t.window);
    XSync(t.display, False); // mapped before SDL looks
}

} // namespace platform::x11
