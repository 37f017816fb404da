/*
 * Creates and maps a plain top-level window on the session's own connection, so the XSession must
 * outlive it. Each operation ends in a sync.
 */
#include "OtherWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {

OtherWindow::OtherWindow(const XSession& x, Box where, const char* name) : x_(x) {
    Display* d = x.connection();
    const int screen = DefaultScreen(d);
    window_ = XCreateSimpleWindow(d, DefaultRootWindow(d), where.x, where.y, static_cast<unsigned>(where.width),
                                  static_cast<unsigned>(where.height), 0, BlackPixel(d, screen), WhitePixel(d, screen));
    XStoreName(d, window_, name);
    XWMHints hints{};
    // Tells a window manager that this window expects to be given the keyboard focus.
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(d, window_, &hints);
    XSizeHints size{};
    // Marks place and size as the user's choice, which window managers normally respect.
    size.flags = USPosition | USSize;
    size.x = where.x;
    size.y = where.y;
    size.width = where.width;
    size.height = where.height;
    XSetWMNormalHints(d, window_, &size);
    XMapWindow(d, window_);
    x.sync();
}

OtherWindow::~OtherWindow() {
    XDestroyWindow(x_.connection(), window_);
    x_.sync();
}

void OtherWindow::focus() const {
    // X refuses the focus to a window that is not viewable, so wait for that first.
    XSetInputFocus(x_.connection(), window_, RevertToParent, CurrentTime);
    x_.sync();
}

} // namespace e2e
