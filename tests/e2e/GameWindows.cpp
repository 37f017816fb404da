/*
 * Finds the program's windows by name, waits for its start-up to finish, and compares a window's
 * shape with the mask picture. The waits are built on findNamed, which they repeat until it
 * succeeds or the time is up. windowAt and isOrContains walk the X window tree in opposite
 * directions, the first down from the root, the second up towards it. The shape checks take their
 * boxes and mask in the same coordinates, with the origin at the top left.
 */
#include "GameWindows.h"

#include "assets/Assets.h"
#include "platform/Picture.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <string>

namespace e2e {

std::optional<XWindow> findNamed(const XSession& x, std::string_view name) {
    for (XWindow w : x.clients())
        if (x.name(w) == name && x.viewable(w)) return w;
    return std::nullopt;
}

std::optional<XWindow> waitForNamed(const XSession& x, std::string_view name, std::chrono::milliseconds timeout) {
    std::optional<XWindow> found;
    XSession::waitUntil([&] { return (found = findNamed(x, name)).has_value(); }, timeout);
    return found;
}

std::optional<XWindow> waitForStartupEnd(const XSession& x, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    const std::optional<XWindow> w = waitForNamed(x, GameName, timeout);
    if (!w) return std::nullopt;
    // Both waits share one deadline: with 30 s allowed and the window found after 4 s, 26 s
    // remain. The clamp to zero below covers a window found just as time ran out.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    const bool up = XSession::waitUntil([&] {
        const Box g = x.geometry(*w);
        return !findNamed(x, SplashName) && g.width == 320 && g.height == 293;
    }, std::max(left, std::chrono::milliseconds{0}));
    return up ? w : std::nullopt;
}

XWindow windowAt(const XSession& x, int sx, int sy) {
    // Moves the real pointer, then descends from the root one child at a time. A child of None
    // means the pointer is in w itself and in none of its children, so w is the deepest.
    x.moveTo(sx, sy);
    Display* d = x.connection();
    Window w = DefaultRootWindow(d);
    for (;;) {
        Window root = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        if (!XQueryPointer(d, w, &root, &child, &rx, &ry, &wx, &wy, &mask) || child == None) return w;
        w = child;
    }
}

bool isOrContains(const XSession& x, XWindow outer, XWindow inner) {
    Display* d = x.connection();
    // Climbs from inner through its parents, because a window manager may have put the window
    // inside a frame of its own. Reaching the root without meeting outer means no.
    for (Window w = inner; w != 0;) {
        if (w == outer) return true;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &n)) return false;
        // Xlib allocates the list of children on each query, though only the parent is wanted
        // here.
        if (children) XFree(children);
        if (w == root) return false;
        w = parent;
    }
    return false;
}

long Mask::count() const {
    long n = 0;
    for (bool b : inside) n += b ? 1 : 0;
    return n;
}

Mask loadMask() {
    Mask m;
    const auto picture = platform::Picture::fromBmp(assets::bmp("mask"));
    if (!picture) return m;
    m.width = picture->width();
    m.height = picture->height();
    m.inside.resize(static_cast<std::size_t>(m.width * m.height));
    // The top-left pixel's colour stands for the outside, so that pixel itself is never inside.
    // Rows lie one after another: at a width of 320, pixel 5,2 has index 645.
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            m.inside[static_cast<std::size_t>(y * m.width + x)] = picture->rgb(x, y) != picture->rgb(0, 0);
    return m;
}

std::vector<std::string> shapeMismatches(const std::vector<Box>& shape, const Mask& mask, int rows, std::size_t limit) {
    std::vector<std::string> out;
    // Rows from `rows` down are left unchecked, as are those below the mask's end.
    for (int y = 0; y < rows && y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (contains(shape, x, y) != mask.at(x, y) && out.size() < limit)
                out.push_back(std::to_string(x) + "," + std::to_string(y) + (mask.at(x, y) ? " inside, not shaped" : " outside, shaped"));
    return out;
}

long shapeArea(const std::vector<Box>& shape) {
    long a = 0;
    // Boxes that overlap are counted twice, so the sum equals the number of pixels covered only
    // when they are disjoint.
    for (const Box& b : shape) a += static_cast<long>(b.width) * b.height;
    return a;
}

} // namespace e2e
