/*
 * Gives a test its own X server and the means to watch and drive programs on it. The constructor
 * starts Xvfb, learns its display number through a pipe, connects, and starts a window manager if
 * one is asked for; launch then runs programs against that display. Queries and fake input share
 * the one connection x_, and because windows change in their own time, callers poll through
 * waitUntil. Teardown closes the connection before it ends the server, and removes the scratch
 * folder with its logs last.
 */
#include "XSession.h"

#include "PngFile.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

// mkdtemp replaces the six X characters in place, so the pattern has to be a writable string.
std::filesystem::path scratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "melodrix-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    return pattern;
}

// Reads the display number that Xvfb writes on -displayfd.
std::string readDisplay(int fd, std::chrono::milliseconds timeout) {
    // Collects bytes until a newline, because one read may bring only part of the number. "99"
    // plus newline gives ":99"; a timeout or a closed pipe before the newline gives an empty
    // string, so a half-read number is never used.
    std::string got;
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (got.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the time left is worked out
        // afresh and ends the loop once it is used up.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buf[32];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    const auto end = got.find('\n');
    if (end == std::string::npos) return {};
    std::string display = ":";
    display.append(got, 0, end);
    return display;
}

// The rectangles are relative to the window's origin; the server's list belongs to the caller and
// is freed here.
std::vector<Box> shapeOf(Display* x, XWindow w, int kind) {
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(x, w, kind, &count, &ordering);
    std::vector<Box> out;
    for (int i = 0; i < count; ++i) out.push_back({rects[i].x, rects[i].y, rects[i].width, rects[i].height});
    if (rects) XFree(rects);
    return out;
}

// Windows of the programs under test come and go: the harness's requests about a window that
// has just gone fail quietly. Errors of other connections go to the handler before.
Display* harness = nullptr;
// The handler that was in place before start() installed onError. Xlib has one error handler for
// the whole process, so this and harness describe one connected session at a time.
XErrorHandler previous = nullptr;

int onError(Display* d, XErrorEvent* e) {
    if (d == harness) return 0;
    return previous ? previous(d, e) : 0;
}

// A missing property is no error to Xlib: the call still returns Success but sets the type to
// None, hence the second test. One unit of data is enough to learn that it exists.
bool hasProperty(Display* x, Window w, const char* property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool got = XGetWindowProperty(x, w, XInternAtom(x, property, False), 0, 1, False, AnyPropertyType, &type,
                                        &format, &count, &after, &data) == Success && type != None;
    if (data) XFree(data);
    return got;
}

} // namespace

// The shape is the union of its boxes, so one hit is enough; an empty shape contains nothing.
bool contains(const std::vector<Box>& shape, int x, int y) {
    return std::any_of(shape.begin(), shape.end(), [&](const Box& b) { return b.contains(x, y); });
}

XSession::XSession() : XSession(Options{}) {}

// dir_ is made first, because start() puts the server's log into it.
XSession::XSession(Options options) : dir_(scratchFolder()) {
    try {
        start(options);
    } catch (...) {
        shutDown(); // a constructor that throws runs no destructor
        throw;
    }
}

void XSession::start(const Options& options) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    const std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
    try {
        // Xvfb picks a free display number itself and reports it on descriptor 3, so sessions
        // running side by side need not agree on numbers.
        server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                        ChildProcess::Env{}, dir_ / "xvfb.log", fds[1]);
    } catch (...) {
        close(fds[0]);
        close(fds[1]);
        throw;
    }
    // The parent's copy of the write end must go: while it is open, the read in readDisplay would
    // not see the end of the pipe if Xvfb died, and would wait out the full 10 s.
    close(fds[1]);
    display_ = readDisplay(fds[0], 10s);
    close(fds[0]);
    if (display_.empty()) throw std::runtime_error("Xvfb did not start: " + server_->output());
    x_ = XOpenDisplay(display_.c_str());
    if (!x_) throw std::runtime_error("cannot connect to " + display_);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(x_, &event, &error, &major, &minor) || !XShapeQueryExtension(x_, &event, &error))
        throw std::runtime_error("the server lacks XTEST or SHAPE");
    // Set before the handler is installed, so that onError already knows this connection when the
    // first error arrives.
    harness = x_;
    previous = XSetErrorHandler(&onError);
    if (!options.windowManager.empty()) {
        windowManager_.emplace(launch(options.windowManager));
        // A window manager sets this property on the root window once it is running; launching
        // windows earlier could leave them unmanaged.
        const bool up = waitUntil([&] { return hasProperty(x_, DefaultRootWindow(x_), "_NET_SUPPORTING_WM_CHECK"); });
        if (!up) throw std::runtime_error("the window manager did not start: " + windowManager_->output());
    }
}

XSession::~XSession() { shutDown(); }

// Ends the server abruptly, for tests of what a program does when its display vanishes. The
// harness closes its own connection first, since Xlib's default reaction to a lost connection is
// to exit the process, which here is the test itself. x_ becomes null, so no query or input may
// follow, while shutDown still works.
void XSession::killServer() {
    if (x_) {
        XSetErrorHandler(previous);
        harness = nullptr;
        XCloseDisplay(x_);
        x_ = nullptr;
    }
    if (server_) {
        server_->signal(SIGKILL);
        server_->wait(5s);
    }
}

// Also called for a half-built session, so each part is checked before it is ended. The window
// manager goes before the server it depends on.
void XSession::shutDown() {
    if (x_) {
        XSetErrorHandler(previous);
        harness = nullptr;
        XCloseDisplay(x_);
        x_ = nullptr;
    }
    for (std::optional<ChildProcess>* p : {&windowManager_, &server_}) {
        if (!*p) continue;
        (*p)->signal(SIGTERM);
        (*p)->wait(5s);
        p->reset(); // kills what is left
    }
    // The error code form does not throw on a failed removal, which matters because the destructor
    // comes through here.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

// DISPLAY is overwritten in any case, while the dummy sound driver is only a default that the
// caller's env can replace. The running number keeps the logs of repeated launches of one program
// apart. argv must not be empty, or at(0) throws.
ChildProcess XSession::launch(const std::vector<std::string>& argv, ChildProcess::Env env) {
    env["DISPLAY"] = display_;
    env.try_emplace("SDL_AUDIODRIVER", "dummy");
    const std::string base = std::filesystem::path(argv.at(0)).filename().string();
    return ChildProcess(argv, env, dir_ / (base + "-" + std::to_string(++launches_) + ".log"));
}

std::vector<XWindow> XSession::clients() const {
    std::vector<XWindow> out;
    const Window root = DefaultRootWindow(x_);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x_, root, XInternAtom(x_, "_NET_CLIENT_LIST", False), 0, 4096, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success && data) {
        // Xlib delivers 32-bit items as an array of long, whatever the size of long is.
        const auto* list = reinterpret_cast<const unsigned long*>(data);
        out.assign(list, list + count);
        XFree(data);
    }
    // Without a window manager, or for windows it does not list: the root's children and theirs.
    std::function<void(Window, int)> walk = [&](Window w, int depth) {
        Window r = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(x_, w, &r, &parent, &children, &n)) return;
        for (unsigned int i = 0; i < n; ++i) {
            if (std::find(out.begin(), out.end(), children[i]) == out.end()) out.push_back(children[i]);
            if (depth < 2) walk(children[i], depth + 1);
        }
        if (children) XFree(children);
    };
    walk(root, 1);
    return out;
}

std::string XSession::name(XWindow w) const {
    char* n = nullptr;
    std::string out;
    if (XFetchName(x_, w, &n) && n) out = n;
    if (n) XFree(n);
    return out;
}

std::pair<std::string, std::string> XSession::windowClass(XWindow w) const {
    XClassHint hint{};
    std::pair<std::string, std::string> out;
    if (XGetClassHint(x_, w, &hint)) {
        if (hint.res_name) out.first = hint.res_name;
        if (hint.res_class) out.second = hint.res_class;
    }
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return out;
}

// Takes the first match whether or not it is mapped, unlike waitForWindow, which also wants it
// viewable.
std::optional<XWindow> XSession::find(std::string_view nameOrClass) const {
    for (XWindow w : clients()) {
        const auto [res, cls] = windowClass(w);
        if (name(w) == nameOrClass || res == nameOrClass || cls == nameOrClass) return w;
    }
    return std::nullopt;
}

std::optional<XWindow> XSession::waitForWindow(std::string_view nameOrClass, std::chrono::milliseconds timeout) const {
    std::optional<XWindow> found;
    // The result of the wait is not needed: found stays empty after a timeout.
    waitUntil([&] {
        for (XWindow w : clients()) {
            const auto [res, cls] = windowClass(w);
            if ((name(w) == nameOrClass || res == nameOrClass || cls == nameOrClass) && viewable(w)) {
                found = w;
                return true;
            }
        }
        return false;
    }, timeout);
    return found;
}

bool XSession::exists(XWindow w) const {
    XWindowAttributes a{};
    return XGetWindowAttributes(x_, w, &a) != 0;
}

bool XSession::viewable(XWindow w) const {
    XWindowAttributes a{};
    // IsViewable also requires the window's ancestors to be mapped. A window that has gone gives
    // false.
    return XGetWindowAttributes(x_, w, &a) && a.map_state == IsViewable;
}

Box XSession::geometry(XWindow w) const {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(x_, w, &a)) return {};
    int x = 0, y = 0;
    Window child = 0;
    // The attributes hold a position relative to the parent, which may be a window manager's
    // frame; translating the window's own origin gives its place on the screen.
    XTranslateCoordinates(x_, w, DefaultRootWindow(x_), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

std::vector<Box> XSession::boundingShape(XWindow w) const { return shapeOf(x_, w, ShapeBounding); }

std::vector<Box> XSession::inputShape(XWindow w) const { return shapeOf(x_, w, ShapeInput); }

std::vector<std::string> XSession::atoms(XWindow w, const char* property) const {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<std::string> out;
    if (XGetWindowProperty(x_, w, XInternAtom(x_, property, False), 0, 1024, False, XA_ATOM, &type, &format, &count,
                           &after, &data) != Success || !data)
        return out;
    const auto* list = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
        char* n = XGetAtomName(x_, list[i]);
        if (n) {
            out.emplace_back(n);
            XFree(n);
        }
    }
    XFree(data);
    return out;
}

std::vector<unsigned long> XSession::cardinals(XWindow w, const char* property) const {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    if (XGetWindowProperty(x_, w, XInternAtom(x_, property, False), 0, 1 << 20, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success && data && format == 32) {
        const auto* list = reinterpret_cast<const unsigned long*>(data); // 32-bit items as longs, sign-extended
        // With a 64-bit long, 0xFF000000 arrives as 0xFFFFFFFFFF000000; the mask brings it back.
        for (unsigned long i = 0; i < count; ++i) out.push_back(list[i] & 0xFFFFFFFFul);
    }
    if (data) XFree(data);
    return out;
}

XWindow XSession::focus() const {
    Window w = 0;
    int revert = 0;
    XGetInputFocus(x_, &w, &revert);
    return w;
}

// The result has the size of the requested box even where that reaches past the screen, because
// XGetImage would fail on such a box. Only the overlap is read, the rest stays 0: for x = -5 and
// width 10, screen column 0 lands at index 5 of its row. A failed read gives zeros as well.
std::vector<std::uint32_t> XSession::grab(Box b) const {
    const Screen* s = DefaultScreenOfDisplay(x_);
    const int x0 = std::max(0, b.x), y0 = std::max(0, b.y);
    const int x1 = std::min(WidthOfScreen(s), b.x + b.width), y1 = std::min(HeightOfScreen(s), b.y + b.height);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(std::max(0, b.width)) * static_cast<std::size_t>(std::max(0, b.height)), 0);
    if (x1 <= x0 || y1 <= y0) return out;
    XImage* img = XGetImage(x_, DefaultRootWindow(x_), x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap);
    if (!img) return out;
    auto channel = [](unsigned long pixel, unsigned long mask) -> std::uint32_t {
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        // Scales a channel of any width to 0..255: with mask 0xF800 the shift is 11 and the
        // maximum 31, so a value of 16 becomes 16 * 255 / 31 = 131.
        const unsigned long v = (pixel & mask) >> shift, max = mask >> shift;
        return static_cast<std::uint32_t>(v * 255 / max);
    };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned long p = XGetPixel(img, x - x0, y - y0);
            out[static_cast<std::size_t>(y - b.y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x - b.x)] =
                channel(p, img->red_mask) << 16 | channel(p, img->green_mask) << 8 | channel(p, img->blue_mask);
        }
    XDestroyImage(img);
    return out;
}

std::uint32_t XSession::pixel(int x, int y) const { return grab({x, y, 1, 1}).at(0); }

void XSession::savePng(Box screen, const std::filesystem::path& file) const {
    writePng(file, screen.width, screen.height, grab(screen));
}

// Screen -1 means the one the pointer is on. After sync() the server has processed the motion, but
// the program may not have reacted yet, so tests still have to wait for the effect.
void XSession::moveTo(int x, int y) const {
    XTestFakeMotionEvent(x_, -1, x, y, CurrentTime);
    sync();
}

void XSession::button(int number, bool down) const {
    XTestFakeButtonEvent(x_, static_cast<unsigned>(number), down ? True : False, CurrentTime);
    sync();
}

// Press and release follow without a hold; use button() twice with a pause where the pressed state
// must be seen.
void XSession::click(int x, int y, int number) const {
    moveTo(x, y);
    button(number, true);
    button(number, false);
}

void XSession::key(unsigned long keysym, bool down) const {
    // XTEST works with keycodes, so the symbol is looked up in the server's keyboard map. The
    // event goes to whichever window has the keyboard focus.
    XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, keysym), down ? True : False, CurrentTime);
    sync();
}

void XSession::tap(unsigned long keysym) const {
    key(keysym, true);
    key(keysym, false);
}

void XSession::sync() const { XSync(x_, False); }

bool XSession::autoRepeat() const {
    XKeyboardState state{};
    XGetKeyboardControl(x_, &state);
    return state.global_auto_repeat == AutoRepeatModeOn;
}

// Checks the condition before the clock, so it runs at least once even with a zero timeout. The
// timeout does not interrupt a condition that is itself slow.
bool XSession::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(10ms);
    }
}

} // namespace e2e
