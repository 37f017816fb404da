#pragma once
// End-to-end tests: an X server of the test's own (Xvfb, on a display it picks itself),
// programs started on it, their top-level windows, shapes and pixels, and real input (XTEST).
#include "ChildProcess.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct _XDisplay;

namespace e2e {

using XWindow = unsigned long;
using namespace std::chrono_literals;

struct Box {
    int x = 0;      // px
    int y = 0;      // px
    int width = 0;  // px
    int height = 0; // px
    bool operator==(const Box&) const = default;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

class XSession {
public:
    struct Options {
        int width = 1024;  // px
        int height = 768;  // px
        std::vector<std::string> windowManager; // command of a window manager to run, none if empty
    };

    XSession(); // throws std::runtime_error when the server does not start
    explicit XSession(Options options);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const std::string& display() const { return display_; } // ":N"
    _XDisplay* connection() const { return x_; }
    const std::filesystem::path& folder() const { return dir_; } // scratch folder, removed at the end

    // Kills the X server at once, as a crash would; the harness's own connection is closed
    // first, and nothing here may be asked of the display afterwards.
    void killServer();

    // Starts a program on this display with SDL_AUDIODRIVER=dummy unless env says otherwise.
    ChildProcess launch(const std::vector<std::string>& argv, ChildProcess::Env env = {});

    // Windows: the clients on the screen (the WM's list, else the root's children and theirs).
    std::vector<XWindow> clients() const;
    std::optional<XWindow> find(std::string_view nameOrClass) const; // WM_NAME, or either part of WM_CLASS
    std::optional<XWindow> waitForWindow(std::string_view nameOrClass, std::chrono::milliseconds timeout = 10s) const; // and viewable
    std::string name(XWindow w) const;
    std::pair<std::string, std::string> windowClass(XWindow w) const;
    bool viewable(XWindow w) const;
    bool exists(XWindow w) const;
    Box geometry(XWindow w) const; // the window's area on the screen
    std::vector<Box> boundingShape(XWindow w) const; // window coordinates
    std::vector<Box> inputShape(XWindow w) const;
    std::vector<std::string> atoms(XWindow w, const char* property) const; // an ATOM list property
    std::vector<unsigned long> cardinals(XWindow w, const char* property) const; // a CARDINAL list
    XWindow focus() const;

    // Pixels as the screen shows them, 0xRRGGBB.
    std::uint32_t pixel(int x, int y) const;
    std::vector<std::uint32_t> grab(Box screen) const; // rows top-down
    void savePng(Box screen, const std::filesystem::path& file) const; // for looking at a failure

    // Real input through XTEST; each call is flushed to the server.
    void moveTo(int x, int y) const;
    void button(int number, bool down) const;
    void click(int x, int y, int number = 1) const;
    void key(unsigned long keysym, bool down) const;
    void tap(unsigned long keysym) const;
    bool autoRepeat() const; // the server repeats held keys itself (its default)
    void sync() const;

    // Polls every 10 ms until the condition holds; false when the time ran out.
    static bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s);

private:
    void start(const Options& options);
    void shutDown();

    std::filesystem::path dir_;
    std::optional<ChildProcess> server_;
    std::optional<ChildProcess> windowManager_;
    std::string display_;
    _XDisplay* x_ = nullptr;
    int launches_ = 0; // programs started, for their log names
};

bool contains(const std::vector<Box>& shape, int x, int y);

inline std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.width << "x" << b.height << "+" << b.x << "+" << b.y;
}

} // namespace e2e
