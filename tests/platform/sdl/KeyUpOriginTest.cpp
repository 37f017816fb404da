#include "platform/sdl/KeyUpOrigin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL_syswm.h> // after gtest: it brings Xlib's macros

namespace platform {
namespace {

constexpr Uint32 Game = 1, Splash = 2; // window ids

// A queue as SDL fills it, one letter an event: R an X KeyRelease, P an X KeyPress, F an X
// FocusOut, M an X MotionNotify (each as an SDL_SYSWMEVENT); u an SDL_KEYUP and d an
// SDL_KEYDOWN of the game window; L the game window's focus-lost event, l the splash's, w the
// game window's exposed event. The result has one letter per SDL_KEYUP: y delivered, n dropped.
std::string keyUps(const std::string& queue) {
    std::vector<SDL_SysWMmsg> messages(queue.size());
    std::vector<SDL_Event> events(queue.size());
    for (std::size_t i = 0; i < queue.size(); ++i) {
        SDL_Event& e = events[i];
        const char c = queue[i];
        if (c == 'u' || c == 'd') {
            e.type = c == 'u' ? SDL_KEYUP : SDL_KEYDOWN;
            e.key.windowID = Game;
        } else if (c == 'L' || c == 'l' || c == 'w') {
            e.type = SDL_WINDOWEVENT;
            e.window.event = c == 'w' ? SDL_WINDOWEVENT_EXPOSED : SDL_WINDOWEVENT_FOCUS_LOST;
            e.window.windowID = c == 'l' ? Splash : Game;
        } else {
            SDL_SysWMmsg& m = messages[i];
            SDL_VERSION(&m.version);
            m.subsystem = SDL_SYSWM_X11;
            m.msg.x11.event.type = c == 'R' ? KeyRelease : c == 'P' ? KeyPress : c == 'F' ? FocusOut : MotionNotify;
            e.type = SDL_SYSWMEVENT;
            e.syswm.msg = &m;
        }
    }
    KeyUpOrigin origin;
    std::string out;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::span<const SDL_Event> after(events.data() + i + 1, events.size() - i - 1);
        const bool madeUp = origin.madeUp(events[i], events[i].type == SDL_KEYUP ? after : std::span<const SDL_Event>{});
        if (queue[i] == 'u') out += madeUp ? 'n' : 'y';
        else EXPECT_FALSE(madeUp) << "only key-ups are made up, got event " << i << " of " << queue;
    }
    return out;
}

struct OriginCase {
    const char* queue;
    const char* delivered;
    const char* name;
};

TEST(KeyUpOrigin, KeyUpsThatSdlMakesAsTheFocusLeavesAreDropped) {
    const OriginCase cases[] = {
        {"Ru", "y", "a key released in the window"},
        {"PdRu", "y", "pressed and released"},
        {"uL", "n", "a held key released by SDL as the focus leaves"},
        {"MuuuL", "nnn", "three held keys"},
        {"FMuL", "n", "the focus-out came in an earlier round"},
        {"RuL", "y", "the X release right before: real, whatever follows"},
        {"RuuL", "yn", "a real release, then another held key made up"},
        {"u", "y", "a key-up alone, as an input method hands it on"},
        {"Mu", "y", "a key-up with no focus change behind it"},
        {"uwL", "y", "another event between the key-up and the focus change"},
        {"ul", "y", "another window lost the focus"},
        {"uRu", "yy", "nothing behind the first key-up but a real release"},
        {"RMuL", "n", "the release's X event with another between"},
    };
    KeyUpOrigin::watchXEvents();
    for (const OriginCase& c : cases) EXPECT_EQ(keyUps(c.queue), c.delivered) << c.name << " (" << c.queue << ")";
}

TEST(KeyUpOrigin, TheFocusChangeTellsEvenWithoutXEvents) {
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE); // SDL then queues no R, P, F or M
    EXPECT_EQ(keyUps("uuL"), "nn");
    EXPECT_EQ(keyUps("ud"), "y");
    KeyUpOrigin::watchXEvents();
}

} // namespace
} // namespace platform
