#include "platform/sdl/KeyUpOrigin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL_syswm.h> // after gtest: it brings Xlib's macros

namespace platform {
namespace {

// A queue as SDL fills it, one letter an event: R the X KeyRelease, P an X KeyPress, F an X
// FocusOut, M an X MotionNotify (each as an SDL_SYSWMEVENT), u an SDL_KEYUP, d an SDL_KEYDOWN,
// w a window event. The result has one letter per SDL_KEYUP: y delivered, n dropped.
std::string keyUps(const std::string& queue) {
    std::vector<SDL_SysWMmsg> messages(queue.size());
    KeyUpOrigin origin;
    std::string out;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        SDL_Event e{};
        const char c = queue[i];
        if (c == 'u' || c == 'd' || c == 'w') {
            e.type = c == 'u' ? SDL_KEYUP : c == 'd' ? SDL_KEYDOWN : SDL_WINDOWEVENT;
        } else {
            SDL_SysWMmsg& m = messages[i];
            SDL_VERSION(&m.version);
            m.subsystem = SDL_SYSWM_X11;
            m.msg.x11.event.type = c == 'R' ? KeyRelease : c == 'P' ? KeyPress : c == 'F' ? FocusOut : MotionNotify;
            e.type = SDL_SYSWMEVENT;
            e.syswm.msg = &m;
        }
        const bool delivered = origin.fromServer(e);
        if (c == 'u') out += delivered ? 'y' : 'n';
        else EXPECT_FALSE(delivered) << "only key-ups are delivered here, got one at " << i << " of " << queue;
    }
    return out;
}

struct OriginCase {
    const char* queue;
    const char* delivered;
    const char* name;
};

TEST(KeyUpOrigin, OnlyKeyUpsMadeOfAnXKeyReleaseAreReal) {
    KeyUpOrigin::watchXEvents();
    const OriginCase cases[] = {
        {"Ru", "y", "a key released in the window"},
        {"PdRu", "y", "pressed and released"},
        {"Fuu", "nn", "two keys released by SDL when the focus left"},
        {"u", "n", "a key-up with no X event before it"},
        {"RuFu", "yn", "a real release, then the focus leaves with another key down"},
        {"Ruu", "yn", "the made-up release right after a real one"},
        {"RMu", "n", "the release's X event with another between"},
        {"Rwu", "n", "a window event between"},
        {"PdMRuRu", "yy", "two real releases"},
    };
    for (const OriginCase& c : cases) EXPECT_EQ(keyUps(c.queue), c.delivered) << c.name << " (" << c.queue << ")";
}

TEST(KeyUpOrigin, WithoutXEventsEveryKeyUpIsDelivered) {
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    EXPECT_EQ(keyUps("uFu"), "yy") << "SDL queues no X events: nothing tells the key-ups apart";
    KeyUpOrigin::watchXEvents();
    EXPECT_EQ(keyUps("uFu"), "nn");
}

} // namespace
} // namespace platform
