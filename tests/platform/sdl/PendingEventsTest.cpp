/*
 * Feeds short scripts of key and mouse events to a PendingEvents queue and compares what it hands
 * out, spelled as text. make() turns a script entry into an event, push() takes it with a flag
 * that marks a key repeat, and drain() pops until the queue is empty. The cases fix when a repeat
 * vanishes into a key-down that still waits: same key, same window, and no key-up of that key in
 * between. Two further tests check that a key-down already handed out absorbs nothing more, and
 * that dropping a window removes its events alone.
 */
#include "platform/sdl/PendingEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// One event as the queue gets it: a letter for its type (d key-down, r repeated key-down,
// u key-up, m mouse move, c mouse down), the key or window after it.
struct In {
    char kind;
    // The defaults let a script name just the kind: {'r'} is a repeat of Up in window 1.
    std::int16_t key = vk::Up;
    WindowId window = 1;
};

Event make(const In& in) {
    Event e;
    e.window = in.window;
    switch (in.kind) {
    case 'd':
    // A repeat is the same event as a first press; the difference reaches the queue through
    // push()'s second argument.
    case 'r': e.type = EventType::KeyDown; break;
    case 'u': e.type = EventType::KeyUp; break;
    case 'm': e.type = EventType::MouseMove; break;
    default: e.type = EventType::MouseDown; break;
    }
    // Mouse events carry no key, so the key in an entry such as {'m', vk::Up, 2} merely fills the
    // place before the window.
    if (e.type == EventType::KeyDown || e.type == EventType::KeyUp) e.key = in.key;
    return e;
}

std::string keyName(std::int16_t key) {
    switch (key) {
    case vk::Up: return "Up";
    case vk::Down: return "Down";
    case vk::F1: return "F1";
    default: return std::to_string(key);
    }
}

// The handed-out events, written as "down Up, up Up, move".
std::string drain(PendingEvents& q) {
    std::string out;
    while (!q.empty()) {
        const Event e = q.pop();
        if (!out.empty()) out += ", ";
        switch (e.type) {
        case EventType::KeyDown: out += "down " + keyName(e.key); break;
        case EventType::KeyUp: out += "up " + keyName(e.key); break;
        case EventType::MouseMove: out += "move"; break;
        default: out += "click"; break;
        }
        // Window 1 is the scripts' default and stays unmarked; others show as in "down Up@2".
        if (e.window != 1) out += "@" + std::to_string(e.window);
    }
    return out;
}

struct CombineCase {
    const char* name;
    std::vector<In> pushed;
    const char* handedOut;
};

TEST(PendingEvents, HeldKeyRepeatsJoinTheKeyDownThatWaits) {
    // In the interleaved case, the last repeat of Up follows a key-up, but that of Down. Up's own
    // press still waits, so the repeat joins it, and seven pushes come out as three events.
    const CombineCase cases[] = {
        {"repeat after repeat", {{'r'}, {'r'}, {'r'}}, "down Up"},
        {"repeats after a first press that waits", {{'d'}, {'r'}, {'r'}, {'u'}}, "down Up, up Up"},
        {"a repeat after the key-up is the key down again", {{'r'}, {'u'}, {'r'}, {'r'}}, "down Up, up Up, down Up"},
        {"a lone repeat", {{'r'}}, "down Up"},
        {"repeats of two keys interleaved",
         {{'d', vk::Up}, {'d', vk::Down}, {'r', vk::Up}, {'r', vk::Down}, {'r', vk::Up}, {'u', vk::Down}, {'r', vk::Up}},
         "down Up, down Down, up Down"},
        {"other events between keep their places",
         {{'r'}, {'m'}, {'r'}, {'c'}, {'r'}, {'u'}, {'m'}}, "down Up, move, click, up Up, move"},
        {"a repeat after another key's key-up", {{'d', vk::Up}, {'u', vk::F1}, {'r', vk::Up}}, "down Up, up F1"},
        {"presses are never combined", {{'d'}, {'d'}, {'u'}, {'d'}, {'u'}}, "down Up, down Up, up Up, down Up, up Up"},
        {"two quick taps stay two", {{'d'}, {'u'}, {'d'}, {'u'}}, "down Up, up Up, down Up, up Up"},
        {"a press after waiting repeats", {{'r'}, {'r'}, {'d'}, {'r'}}, "down Up, down Up"},
        {"the same key in two windows", {{'r', vk::Up, 1}, {'r', vk::Up, 2}, {'r', vk::Up, 1}}, "down Up, down Up@2"},
    };
    for (const CombineCase& c : cases) {
        PendingEvents q;
        // Presses go in unflagged, so two 'd' entries in a row stay two key-downs.
        for (const In& in : c.pushed) q.push(make(in), in.kind == 'r');
        EXPECT_EQ(drain(q), c.handedOut) << c.name;
    }
}

TEST(PendingEvents, ARepeatIsDeliveredOnceTheKeyDownBeforeItHasGone) {
    PendingEvents q;
    q.push(make({'d'}));
    q.push(make({'r'}), true);
    EXPECT_EQ(drain(q), "down Up") << "the repeat joined the waiting press";
    q.push(make({'r'}), true);
    q.push(make({'r'}), true);
    EXPECT_EQ(drain(q), "down Up") << "the press was handed out: the next repeat counts again";
}

TEST(PendingEvents, AWindowThatHasGoneTakesItsEventsWithIt) {
    PendingEvents q;
    q.push(make({'d', vk::Up, 1}));
    // The two windows' events alternate, so the drop has to pick window 1's out from between the
    // others and keep the rest in order.
    q.push(make({'m', vk::Up, 2}));
    q.push(make({'u', vk::Up, 1}));
    q.push(make({'c', vk::Up, 2}));
    q.dropWindow(1);
    EXPECT_EQ(drain(q), "move@2, click@2");
    q.push(make({'r', vk::Up, 2}), true);
    EXPECT_EQ(q.size(), 1u) << "nothing of window 1 is left for a repeat to join";
}

} // namespace
} // namespace platform
