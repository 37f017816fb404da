#pragma once
// A plain window of the test's own on the test's X server, to take the keyboard focus from
// the program under test. Mapped at construction, destroyed with the object.
#include "XSession.h"

namespace e2e {

class OtherWindow {
public:
    OtherWindow(const XSession& x, Box where, const char* name = "other");
    ~OtherWindow();
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

    XWindow id() const { return window_; }
    void focus() const; // XSetInputFocus, as any client may

private:
    const XSession& x_;
    XWindow window_ = 0;
};

} // namespace e2e
