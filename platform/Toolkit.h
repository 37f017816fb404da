#pragma once
// The forms toolkit: owns the message loop and delivers input to the forms one event at a time.
#include "platform/Clock.h"
#include "platform/TextRenderer.h"
#include "platform/WindowSystem.h"

#include <vector>

namespace platform {

class Form;

class Toolkit {
public:
    Toolkit(WindowSystem& windows, Clock& clock, TextRenderer* text = nullptr);

    WindowSystem& windowSystem() const { return windows_; }
    Clock& clock() const { return clock_; }
    TextRenderer* textRenderer() const { return text_; }

    // The message loop: ends when no form is loaded, or when the window system has no more input.
    void run();
    void dispatch(const Event& event);
    bool anyLoaded() const;

    Form* focusedForm() const; // the shown form that holds the keyboard focus, if any
    // `from` held the focus and has gone: the newest other shown form takes it.
    void passFocus(const Form* from);

    void enrol(Form* form);
    void withdraw(Form* form);

private:
    WindowSystem& windows_;
    Clock& clock_;
    TextRenderer* text_;
    std::vector<Form*> forms_;
};

} // namespace platform
