#pragma once
// Moving the frameless game window by its knobs.
#include "platform/Control.h"
#include "platform/Form.h"

namespace shape {

// Hands the mouse to the window system's move loop; returns when the left button is up.
void DragWindow(platform::Form& form);
// The knobs' MouseDown: a left press drags the window, with the size-all pointer meanwhile.
void MoveitMouseDown(platform::Form& gameWindow, const platform::MouseArgs& args);

} // namespace shape
