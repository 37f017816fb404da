#include "platform/Toolkit.h"

#include "platform/Form.h"

#include <algorithm>

namespace platform {

Toolkit::Toolkit(WindowSystem& windows, Clock& clock, TextRenderer* text)
    : windows_(windows), clock_(clock), text_(text) {}

void Toolkit::enrol(Form* form) { forms_.push_back(form); }

void Toolkit::withdraw(Form* form) { std::erase(forms_, form); }

bool Toolkit::anyLoaded() const {
    return std::any_of(forms_.begin(), forms_.end(), [](const Form* f) { return f->loaded(); });
}

Form* Toolkit::focusedForm() const {
    for (Form* f : forms_)
        if (f->hasFocus()) return f;
    return nullptr;
}

void Toolkit::passFocus(const Form* from) {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        if (*it != from && (*it)->loaded() && (*it)->visible()) {
            (*it)->focus();
            return;
        }
}

void Toolkit::run() {
    while (anyLoaded()) {
        // What the code before the loop changed shows before the first wait.
        for (Form* f : std::vector<Form*>(forms_)) f->paintIfDirty();
        std::optional<Event> e = windows_.waitEvent();
        if (!e) return;
        dispatch(*e);
    }
}

void Toolkit::dispatch(const Event& e) {
    if (e.type == EventType::Quit) {
        // Told to stop (SIGTERM, logout): unload every window, newest first.
        std::vector<Form*> loaded;
        for (Form* f : forms_)
            if (f->loaded()) loaded.push_back(f);
        for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) (*it)->unload();
        return;
    }
    for (Form* f : std::vector<Form*>(forms_))
        if (f->loaded() && f->id() == e.window) {
            f->deliver(e);
            break;
        }
    // Changes that no forced repaint followed show once the handler has returned.
    for (Form* f : std::vector<Form*>(forms_)) f->paintIfDirty();
}

} // namespace platform
