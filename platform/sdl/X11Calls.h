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

} // namespace platform::x11
