// Which form is active and which is in front, as forms show, hide, unload and take the focus.
#include "platform/Form.h"
#include "platform/HeadlessWindowSystem.h"
#include "platform/Toolkit.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

struct FocusCase {
    const char* name;
    std::vector<std::string> steps; // "show a", "hide a", "unload a", "focus a" on forms a, b, c
    std::string focused;            // the form that holds the focus after them, "-" for none
    std::string stacking;           // the shown forms, bottom first
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

const FocusCase focusCases[] = {
    // A form that goes with the focus hands it to the newest other shown form.
    {"HiddenWithTheFocusHandsItOn", {"show a", "show b", "focus a", "hide a"}, "b", "b"},
    {"UnloadedWithTheFocusHandsItOn", {"show a", "show b", "focus a", "unload a"}, "b", "b"},
    {"NewestOtherShownFormTakesIt", {"show a", "show b", "show c", "focus c", "hide c"}, "b", "a b"},
    {"HiddenFormsTakeNothing", {"show a", "focus a", "hide a"}, "-", ""},
    {"GoingWithoutTheFocusMovesNothing", {"show a", "show b", "focus b", "hide a"}, "b", "b"},
    {"GoingWhileNoneHasItGivesNone", {"show a", "show b", "unload b"}, "-", "a"},
    {"ShownAgainItOpensBehindTheActiveForm", {"show a", "show b", "focus a", "hide a", "show a"}, "b", "a b"},
    // A form shown while another holds the focus opens behind it and leaves it the focus.
    {"ShownWhileAnotherIsActiveOpensBehindIt", {"show a", "focus a", "show b"}, "a", "b a"},
    {"ShownWhileNoneIsActiveOpensOnTop", {"show a", "show b"}, "-", "a b"},
    {"ShownAfterTheActiveFormWentOpensOnTop", {"show a", "focus a", "hide a", "show b"}, "-", "b"},
    {"TheFocusBringsTheBackFormToTheFront", {"show a", "focus a", "show b", "focus b"}, "b", "a b"},
};

class FormFocus : public ::testing::TestWithParam<FocusCase> {
protected:
    VirtualClock clock;
    HeadlessWindowSystem ws{clock, {800, 600}};
    Toolkit toolkit{ws, clock};
    Form a{toolkit, {"a", {100, 100}}};
    Form b{toolkit, {"b", {100, 100}}};
    Form c{toolkit, {"c", {100, 100}}};

    Form& named(const std::string& n) { return n == "a" ? a : n == "b" ? b : c; }
    std::string nameOf(WindowId id) const {
        if (id == 0) return "-";
        for (const auto& [f, n] : {std::pair{&a, "a"}, std::pair{&b, "b"}, std::pair{&c, "c"}})
            if (f->loaded() && f->id() == id) return n;
        return "?";
    }
};

TEST_P(FormFocus, FocusAndStackingFollowTheForms) {
    for (Form* f : {&a, &b, &c}) f->load();
    for (const std::string& step : GetParam().steps) {
        const std::string verb = step.substr(0, step.find(' ')), form = step.substr(step.find(' ') + 1);
        Form& f = named(form);
        if (verb == "show") f.show();
        else if (verb == "hide") f.hide();
        else if (verb == "unload") f.unload();
        else if (verb == "focus") f.focus();
        else FAIL() << "unknown step " << step;
    }
    std::string stacking;
    for (WindowId id : ws.stacking()) stacking += (stacking.empty() ? "" : " ") + nameOf(id);
    EXPECT_EQ(nameOf(ws.focused()), GetParam().focused) << "the form that holds the focus";
    EXPECT_EQ(stacking, GetParam().stacking) << "the shown forms, bottom first";
    Form* active = toolkit.focusedForm();
    EXPECT_EQ(active ? nameOf(active->id()) : "-", GetParam().focused) << "the toolkit's active form";
}

INSTANTIATE_TEST_SUITE_P(Forms, FormFocus, ::testing::ValuesIn(focusCases),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
