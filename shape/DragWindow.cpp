/*
 * Starts a window move from a left press, first releasing the form's mouse capture, and changes
 * the cursor for as long as the move lasts.
 */
#include "shape/DragWindow.h"

namespace shape {

void DragWindow(platform::Form& form) {
    form.releaseCapture();
    form.moveWithPointer();
}

void MoveitMouseDown(platform::Form& gameWindow, const platform::MouseArgs& args) {
    if (args.button != platform::button::Left) return;
    gameWindow.setCursor(platform::Cursor::SizeAll);
    DragWindow(gameWindow);
    gameWindow.setCursor(platform::Cursor::Default);
}

} // namespace shape
