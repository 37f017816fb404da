#pragma once
// The program's two windows on the test's X server, told apart by their names, and the mask
// picture that the game window's outline must follow.
#include "XSession.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace e2e {

constexpr std::string_view GameName = "Melodrix";
constexpr std::string_view SplashName = "splash";

std::optional<XWindow> findNamed(const XSession& x, std::string_view name); // viewable, by WM_NAME alone
std::optional<XWindow> waitForNamed(const XSession& x, std::string_view name, std::chrono::milliseconds timeout = 10s);
// The game window once start-up has ended: shown, the splash gone, the window 320 x 293.
std::optional<XWindow> waitForStartupEnd(const XSession& x, std::chrono::milliseconds timeout = 30s);

// The deepest window under the pointer once it is moved to screen x, y.
XWindow windowAt(const XSession& x, int sx, int sy);
bool isOrContains(const XSession& x, XWindow outer, XWindow inner);

// The mask's inside pixels: every pixel whose value differs from the top-left pixel's.
struct Mask {
    int width = 0;  // px
    int height = 0; // px
    std::vector<bool> inside; // rows top-down
    bool at(int px, int py) const { return inside[static_cast<std::size_t>(py * width + px)]; }
    long count() const;
};
Mask loadMask(); // from the program's embedded pictures; empty when it has none

// Pixels of window coordinates whose membership in the shape differs from the mask's; at most `limit` listed.
std::vector<std::string> shapeMismatches(const std::vector<Box>& shape, const Mask& mask, int rows, std::size_t limit = 5);
long shapeArea(const std::vector<Box>& shape);

} // namespace e2e
