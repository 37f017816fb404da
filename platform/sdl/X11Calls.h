#pragma once
// The few Xlib calls under SDL's windows, kept here so that X's macros stay out of the rest.
#include "platform/Geometry.h"
#include "platform/Region.h"

#include <SDL.h>

#include <string>

namespace platform::x11 {

unsigned long windowOf(SDL_Window* window); // the current X window, 0 if none
void setClass(SDL_Window* window, const std::string& name, const std::string& cls); // WM_CLASS
// Sets the bounding and input shapes of the current X window; returns that window.
unsigned long setShape(SDL_Window* window, const Region& outline);
Point position(SDL_Window* window); // the content's top-left on the screen, asked of the server
// The pointer on the screen (XQueryPointer); true while the left button is down.
bool pointer(SDL_Window* window, Point& screen);
unsigned long inputFocus(SDL_Window* window); // the X window that has the keyboard now
void setInputFocus(SDL_Window* window, unsigned long focus);
// From now on, a broken connection to any X display prints "melodrix: lost the X display" on
// stderr and ends the process with status 1 (and nothing of Xlib's own).
void exitWhenDisplayLost();

// Window manager hand-shakes (EWMH); without one the windows are stacked and focused directly.
bool windowManagerRuns(SDL_Window* window); // _NET_SUPPORTING_WM_CHECK names a live window
// _NET_ACTIVE_WINDOW from an application, with the time of the user's last input on our windows.
void requestActivation(SDL_Window* window, unsigned long userTime, unsigned long currentActive);
void raiseAndFocus(SDL_Window* window);       // XRaiseWindow and XSetInputFocus
unsigned long userTime(SDL_Window* window);   // _NET_WM_USER_TIME, 0 if none
void setUserTime(SDL_Window* window, unsigned long time); // 0 before mapping: not focused on map
// Maps the window right under `front` (both top-level, no window manager): never on top of it.
void mapBelow(SDL_Window* window, SDL_Window* front);

} // namespace platform::x11
